#include "TcpRelay.h"

TcpRelay::TcpRelay(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TcpRelay::accept);
}

TcpRelay::~TcpRelay()
{
    // The sockets outlive the list (they belong to the server): they must not reach it any more.
    for (Pair *p : std::as_const(m_pairs)) {
        for (QTcpSocket *s : {p->client.data(), p->server.data()})
            if (s)
                s->disconnect(this);
    }
    cut();
}

bool TcpRelay::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void TcpRelay::freeze()
{
    for (Pair *p : std::as_const(m_pairs))
        p->frozen = true;
}

void TcpRelay::cut()
{
    const QList<Pair *> pairs = m_pairs;
    m_pairs.clear();
    for (Pair *p : pairs) {
        if (p->client) {
            p->client->abort();
            p->client->deleteLater();
        }
        delete p;
    }
}

int TcpRelay::openCount() const
{
    return int(m_pairs.size());
}

void TcpRelay::accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        if (m_target == 0) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto *server = new QTcpSocket(client);
        auto *pair = new Pair{client, server, false};
        m_pairs << pair;
        connect(client, &QTcpSocket::readyRead, this, [this, pair, client, server] { pass(pair, client, server); });
        connect(server, &QTcpSocket::readyRead, this, [this, pair, client, server] { pass(pair, server, client); });
        connect(server, &QTcpSocket::connected, this, [this, pair, client, server] { pass(pair, client, server); });
        const auto close = [this, pair, client] {
            if (!m_pairs.contains(pair) || pair->frozen)
                return;
            m_pairs.removeAll(pair);
            client->disconnectFromHost();
            client->deleteLater();
            delete pair;
        };
        connect(client, &QTcpSocket::disconnected, this, close);
        connect(server, &QTcpSocket::disconnected, this, close);
        connect(server, &QTcpSocket::errorOccurred, this, close);
        server->connectToHost(QHostAddress::LocalHost, m_target);
    }
}

void TcpRelay::pass(Pair *pair, QTcpSocket *from, QTcpSocket *to)
{
    if (!m_pairs.contains(pair) || pair->frozen || to->state() != QAbstractSocket::ConnectedState)
        return;
    to->write(from->readAll());
}
