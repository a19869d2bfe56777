#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

// A loopback HTTP server whose answers the test writes itself, whenever it likes: half a page and silence, an
// answer held back until the test has done something, extra header lines. Records every request target.
class ScriptedServer : public QObject
{
    Q_OBJECT
public:
    // Called once per request, when its head has arrived; the socket stays open until the responder closes it
    // or the server ends.
    using Responder = std::function<void(QTcpSocket *socket, const QByteArray &target)>;

    explicit ScriptedServer(QObject *parent = nullptr);
    ~ScriptedServer() override;

    bool start();
    // "http://127.0.0.1:PORT"
    QString base() const;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    QList<QByteArray> targets() const { return m_targets; }

    // Status line, headers and body. extraHeaders are whole lines ending in CRLF; declaredLength -1 declares the
    // body's own length.
    static QByteArray answer(int status, const QByteArray &body, const QByteArray &extraHeaders = QByteArray(),
                             qint64 declaredLength = -1);
    // Writes a whole answer and closes the connection.
    static void reply(QTcpSocket *socket, int status, const QByteArray &body,
                      const QByteArray &extraHeaders = QByteArray());

private:
    void readRequest(QTcpSocket *socket);

    QTcpServer m_server;
    Responder m_responder;
    QList<QByteArray> m_targets;
};
