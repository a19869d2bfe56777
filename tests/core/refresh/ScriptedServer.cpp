#include "ScriptedServer.h"

#include <QTcpSocket>

ScriptedServer::ScriptedServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    });
}

ScriptedServer::~ScriptedServer()
{
    m_server.close();
}

bool ScriptedServer::start()
{
    return m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
}

QString ScriptedServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QByteArray ScriptedServer::answer(int status, const QByteArray &body, const QByteArray &extraHeaders,
                                  qint64 declaredLength)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/html\r\n" + extraHeaders
           + "Content-Length: " + QByteArray::number(declaredLength < 0 ? body.size() : declaredLength)
           + "\r\nConnection: close\r\n\r\n" + body;
}

void ScriptedServer::reply(QTcpSocket *socket, int status, const QByteArray &body, const QByteArray &extraHeaders)
{
    socket->write(answer(status, body, extraHeaders));
    socket->disconnectFromHost();
}

void ScriptedServer::readRequest(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QByteArray target = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
    m_targets << target;
    if (m_responder)
        m_responder(socket, target);
    else
        reply(socket, 404, "<html>Not Found</html>");
}
