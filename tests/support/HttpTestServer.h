#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers by path, or a handler; records every request
// line. It closes each connection after its answer.
class HttpTestServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html";
        enum Mode { Normal, Hang, Reset, CloseEmpty } mode = Normal;
    };
    using Handler = std::function<Reply(const QByteArray &method, const QByteArray &target)>;

    explicit HttpTestServer(QObject *parent = nullptr);
    ~HttpTestServer() override;

    bool start();
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:PORT"
    QString base() const;

    // An answer for an exact path (without the query) or, when the key has a "?", an exact target.
    void route(const QByteArray &pathOrTarget, const Reply &reply) { m_routes.insert(pathOrTarget, reply); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Request targets (path and query) in arrival order.
    QList<QByteArray> targets() const { return m_targets; }
    void clearTargets() { m_targets.clear(); }

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_routes;
    Handler m_handler;
    QList<QByteArray> m_targets;
};
