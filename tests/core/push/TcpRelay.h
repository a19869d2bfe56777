#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A TCP relay on 127.0.0.1 between a client and a server, which a test can freeze (bytes stay where they are:
// a connection that has gone silent) or cut.
class TcpRelay : public QObject
{
    Q_OBJECT
public:
    explicit TcpRelay(QObject *parent = nullptr);
    ~TcpRelay() override;
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Where new connections go; 0: nowhere (they are closed at once).
    void setTarget(quint16 port) { m_target = port; }
    // Stops passing bytes on the open connections; new connections still pass.
    void freeze();
    // Closes every open connection.
    void cut();
    int openCount() const;

private:
    struct Pair
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
        bool frozen = false;
    };
    void accept();
    void pass(Pair *pair, QTcpSocket *from, QTcpSocket *to);

    QTcpServer m_server;
    quint16 m_target = 0;
    QList<Pair *> m_pairs;
};
