#pragma once

#include "server/CommunityStore.h"
#include "server/RateLimiter.h"
#include "server/ServerOptions.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTimer>

// The HTTP side of the service: the control script's seven commands, version.txt and the small pages the
// program's links open.
class CommunityServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray type = "text/plain; charset=utf-8";
    };

    CommunityServer(const ServerOptions &options, CommunityStore &store, QObject *parent = nullptr);

    // The answer to a GET of target (path and query as sent) from client.
    Reply answer(const QByteArray &path, const QByteArray &query, const QHostAddress &client);
    // Deletes what the service keeps no longer: old felt reports and presence rows.
    void cleanUp();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Reply control(const QByteArray &query, const QHostAddress &client);
    Reply command(const QString &cmd, const QHash<QString, QString> &values, const QHostAddress &client);
    CommunityStore::Reporter reporter(const std::optional<int> &machineId, const QHostAddress &client) const;
    QByteArray versionNumber() const;
    Reply reportLines(const QString &zone);

    const ServerOptions m_options;
    CommunityStore &m_store;
    RateLimiter m_byAddress;
    RateLimiter m_byMachine;
    QTimer m_cleanUp;
    // Each zone's geta answer with the stamp it was made for: most getas ask for an unchanged list.
    struct ReportLines
    {
        std::pair<qint64, qint64> stamp;
        QByteArray body;
    };
    QHash<QString, ReportLines> m_reportLines;
};
