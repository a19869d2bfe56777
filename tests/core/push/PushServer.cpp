#include "PushServer.h"

#include <QFile>

QByteArray recorded(const QString &name)
{
    QFile f(QStringLiteral(PUSH_MESSAGES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll().trimmed();
}

PushServer::PushServer() : m_server(QStringLiteral("push test"), QWebSocketServer::NonSecureMode)
{
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *s = m_server.nextPendingConnection()) {
            m_clients << s;
            ++accepted;
        }
    });
}

QUrl PushServer::addressAt(quint16 port)
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/standing_order/websocket").arg(port));
}

void PushServer::close()
{
    m_server.close();
    dropClients();
}

void PushServer::dropClients()
{
    for (QWebSocket *s : std::as_const(m_clients)) {
        if (s) {
            s->abort();
            s->deleteLater();
        }
    }
    m_clients.clear();
}

bool PushServer::send(const QByteArray &text)
{
    bool sent = false;
    for (QWebSocket *s : std::as_const(m_clients)) {
        if (s && s->state() == QAbstractSocket::ConnectedState) {
            s->sendTextMessage(QString::fromUtf8(text));
            sent = true;
        }
    }
    return sent;
}

void PushServer::sendBinary(const QByteArray &bytes)
{
    for (QWebSocket *s : std::as_const(m_clients))
        if (s)
            s->sendBinaryMessage(bytes);
}
