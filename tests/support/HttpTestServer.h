#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

// A small HTTP/1.1 server on loopback for tests: fixed answers by path, or a handler; records every request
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
        // Endless: a chunked body of body, then repeat again and again for as long as the client reads.
        enum Mode { Normal, Hang, Reset, CloseEmpty, Endless } mode = Normal;
        // More header lines, each ending in "\r\n".
        QByteArray headers = {};
        QByteArray repeat = {};
    };
    using Handler = std::function<Reply(const QByteArray &method, const QByteArray &target)>;

    explicit HttpTestServer(QObject *parent = nullptr);
    ~HttpTestServer() override;

    // address: 127.0.0.1, or another loopback address that stands for another host.
    bool start(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.1")));
    // Stops listening: the next connection is refused.
    void stop() { m_server.close(); }
    quint16 port() const { return m_server.serverPort(); }
    // "http://ADDRESS:PORT"
    QString base() const;

    // An answer for an exact path (without the query) or, when the key has a "?", an exact target.
    void route(const QByteArray &pathOrTarget, const Reply &reply) { m_routes.insert(pathOrTarget, reply); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Request targets (path and query) in arrival order.
    QList<QByteArray> targets() const { return m_targets; }
    void clearTargets() { m_targets.clear(); }
    // The head (request line and header lines) of each request, in arrival order; the handler sees its own as
    // the last one.
    QList<QByteArray> heads() const { return m_heads; }
    // The value of a header line of a request head (name in any case); empty when there is none.
    static QByteArray headerOf(const QByteArray &head, const QByteArray &name);

private:
    void serve(class QTcpSocket *socket);
    void sendEndless(QTcpSocket *socket, const Reply &reply);

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_routes;
    Handler m_handler;
    QList<QByteArray> m_targets;
    QList<QByteArray> m_heads;
};
