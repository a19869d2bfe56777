#include "HttpTestServer.h"

#include <QTcpSocket>

HttpTestServer::HttpTestServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HttpTestServer::~HttpTestServer()
{
    m_server.close();
}

bool HttpTestServer::start(const QHostAddress &address)
{
    return m_server.listen(address, 0);
}

QString HttpTestServer::base() const
{
    return QStringLiteral("http://%1:%2").arg(m_server.serverAddress().toString()).arg(port());
}

void HttpTestServer::serve(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QByteArray method = words.value(0);
    const QByteArray target = words.value(1);
    m_targets << target;
    m_heads << buffer.left(buffer.indexOf("\r\n\r\n"));

    Reply reply;
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    if (m_routes.contains(target))
        reply = m_routes.value(target);
    else if (m_routes.contains(path))
        reply = m_routes.value(path);
    else if (m_handler)
        reply = m_handler(method, target);
    else
        reply = Reply{404, "<html><body>Not Found</body></html>"};

    switch (reply.mode) {
    case Reply::Hang:
        return; // keep the connection open and say nothing
    case Reply::Reset:
        socket->abort();
        return;
    case Reply::CloseEmpty:
        socket->disconnectFromHost();
        return;
    case Reply::Endless:
        sendEndless(socket, reply);
        return;
    case Reply::Normal:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    head += reply.headers;
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    socket->write(reply.body);
    socket->disconnectFromHost();
}

QByteArray HttpTestServer::headerOf(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return lines[i].mid(colon + 1).trimmed();
    }
    return QByteArray();
}

namespace {

QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

} // namespace

void HttpTestServer::sendEndless(QTcpSocket *socket, const Reply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    head += reply.headers + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    socket->write(head);
    if (!reply.body.isEmpty())
        socket->write(chunk(reply.body));
    // A little more each time the last piece has gone out: the server itself holds no more than that.
    const QByteArray more = chunk(reply.repeat.isEmpty() ? QByteArray(64 * 1024, 'x') : reply.repeat);
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, more] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < more.size())
            socket->write(more);
    });
    socket->write(more);
}
