#pragma once

#include "core/online/Transfer.h"

#include <QByteArray>
#include <QPointer>

#include <QList>
#include <QNetworkReply>

class QNetworkAccessManager;
class QUrl;

// The downloader over QNetworkAccessManager: http and https, one transfer at a time, a total deadline,
// a cap on the body's size, the body decoded by the charset the header or the page's <meta> declares (else UTF-8
// when valid, else the Windows code page of the old pages). Only a 2xx answer is a page; every other answer and
// every error of the reply is a failed transfer. Redirects are followed only on the same host, never from https
// to http.
class NetworkTransfer : public Transfer
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxBody = qint64(16) * 1024 * 1024;

    explicit NetworkTransfer(int timeoutMs = 60000, QObject *parent = nullptr);
    ~NetworkTransfer() override;

    std::optional<QString> OpenURL(const QString &url) override;
    bool StillExecuting() const override { return !m_reply.isNull(); }
    void Cancel() override;
    QString lastError() const override { return m_error; }
    int lastStatus() const override { return m_status; }
    QByteArray lastHeader(const QByteArray &name) const override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Decodes a body by the rule above; contentType is the Content-Type header's value.
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);
    // Why a redirect from one address to another is not followed; empty when it is.
    static QString redirectRefusal(const QUrl &from, const QUrl &to);

private:
    void abortReply();

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs;
    QString m_error;
    int m_status = 0;
    QList<QNetworkReply::RawHeaderPair> m_headers;
};
