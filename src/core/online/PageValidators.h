#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What the downloader remembers of the last whole page of each address: its validators (ETag, Last-Modified) and
// the page, so that the next request can ask "has it changed?" and a "not modified" answer still has the page.
// Kept in memory for a few addresses, the oldest forgotten first.
class PageValidators
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit PageValidators(int capacity = 16) : m_capacity(capacity) {}

    // Keeps a 200 answer's page when it carries a validator; forgets the address when it carries none.
    void remember(const QString &address, const Headers &replyHeaders, const QString &page);
    // The request headers that ask whether the page changed (If-None-Match, If-Modified-Since); empty when
    // nothing is kept for the address.
    Headers conditions(const QString &address) const;
    // The page kept for the address.
    std::optional<QString> page(const QString &address) const;
    void forget(const QString &address);

private:
    struct Kept
    {
        QByteArray etag;
        QByteArray lastModified;
        QString page;
        quint64 stamp = 0;
    };

    int m_capacity;
    quint64 m_stamp = 0;
    QHash<QString, Kept> m_kept;
};
