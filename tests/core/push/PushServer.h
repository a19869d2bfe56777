#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

// A recorded push message of tests/data/push, trimmed (empty when there is no such file).
QByteArray recorded(const QString &name);

// The push service as the test plays it: a WebSocket server on 127.0.0.1 that keeps its clients.
class PushServer : public QObject
{
public:
    PushServer();
    bool listen(quint16 port = 0) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }
    // The service's address at this server (or at a relay's port).
    static QUrl addressAt(quint16 port);
    QUrl address() const { return addressAt(port()); }
    void close();
    void dropClients();
    // To every connected client; false when there is none.
    bool send(const QByteArray &text);
    void sendBinary(const QByteArray &bytes);
    int accepted = 0;

private:
    QWebSocketServer m_server;
    QList<QPointer<QWebSocket>> m_clients;
};
