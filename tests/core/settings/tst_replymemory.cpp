#include "GzipPieces.h"
#include "TransferWait.h"
#include "platform/NetworkTransfer.h"

#include <QFile>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>
#include <atomic>

namespace {

// A value of this process's /proc/self/status in bytes ("VmRSS", "VmHWM"); -1 when it cannot be read.
qint64 statusBytes(const QByteArray &key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Sets the process's peak to what it holds now.
bool resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// A server in a thread of its own that sends one answer without end, as fast as the client takes it. It stops
// sending when the process holds more than `stopAt` bytes, so a test that fails does not take the machine's
// memory with it.
class EndlessServer : public QThread
{
public:
    EndlessServer(QByteArray head, QByteArray start, QByteArray repeat, qint64 stopAt)
        : m_head(std::move(head)), m_start(std::move(start)), m_repeat(std::move(repeat)), m_stopAt(stopAt)
    {
    }
    ~EndlessServer() override
    {
        m_stop = true;
        wait();
    }
    quint16 startServing()
    {
        start();
        m_ready.acquire();
        return m_port;
    }
    qint64 sent() const { return m_sent; }
    bool stoppedByMemory() const { return m_stoppedByMemory; }

protected:
    void run() override
    {
        QTcpServer server;
        const bool listening = server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        m_port = listening ? server.serverPort() : 0;
        m_ready.release();
        if (!listening)
            return;
        while (!m_stop && !server.waitForNewConnection(50)) {
        }
        QTcpSocket *socket = server.nextPendingConnection();
        if (!socket)
            return;
        QByteArray request;
        while (!m_stop && !request.contains("\r\n\r\n") && socket->state() == QAbstractSocket::ConnectedState)
            if (socket->waitForReadyRead(50))
                request += socket->readAll();
        send(socket, m_head + m_start);
        int pieces = 0;
        while (!m_stop && socket->state() == QAbstractSocket::ConnectedState) {
            if (!m_stoppedByMemory && socket->bytesToWrite() < m_repeat.size()) {
                send(socket, m_repeat);
                if (++pieces % 16 == 0 && statusBytes("VmRSS") > m_stopAt)
                    m_stoppedByMemory = true;
            }
            socket->waitForBytesWritten(20);
            if (m_stoppedByMemory)
                socket->waitForReadyRead(20); // sees the client leave
        }
        delete socket;
    }

private:
    void send(QTcpSocket *socket, const QByteArray &data)
    {
        socket->write(data);
        m_sent += data.size();
    }

    QByteArray m_head;
    QByteArray m_start;
    QByteArray m_repeat;
    qint64 m_stopAt;
    QSemaphore m_ready;
    std::atomic<quint16> m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_stoppedByMemory = false;
    std::atomic<qint64> m_sent = 0;
};

QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

constexpr qint64 kMiB = 1024 * 1024;
// What the process may hold beyond the page's cap while a reply pours in.
constexpr qint64 kAllowance = 64 * kMiB;

} // namespace

// A server that never stops sending: the download fails at the cap, and the memory it takes stays near the
// cap, whatever the shape of the endless answer.
class TestReplyMemory : public QObject
{
    Q_OBJECT
private slots:
    void endlessReply_data();
    void endlessReply();
};

void TestReplyMemory::endlessReply_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("repeat");
    QTest::addColumn<QString>("reason");
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray piece(256 * 1024, 'x');
    QTest::newRow("endless chunked") << chunked << QByteArray() << chunk(piece) << "larger than 16 MiB";
    QTest::newRow("no length, until closed") << ok + "Connection: close\r\n\r\n" << QByteArray() << piece
                                             << "larger than 16 MiB";
    QTest::newRow("a length of a terabyte") << ok + "Content-Length: 1099511627776\r\n\r\n" << QByteArray() << piece
                                            << "larger than 16 MiB";
    const GzipPieces::Endless gzip = GzipPieces::endlessZeros();
    QTest::newRow("endless gzip") << chunked.chopped(2) + "Content-Encoding: gzip\r\n\r\n" << chunk(gzip.start)
                                  << chunk(gzip.repeat) << "could not be unpacked";
}

void TestReplyMemory::endlessReply()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, repeat);
    const qint64 before = statusBytes("VmRSS");
    QVERIFY(before > 0);
    QVERIFY(resetPeak());
    EndlessServer server(head, start, repeat, before + NetworkTransfer::kMaxBody + 4 * kAllowance);
    const quint16 port = server.startServing();
    QVERIFY(port != 0);

    NetworkTransfer inet(60000);
    const std::optional<QString> page
        = TransferWait::page(inet, QStringLiteral("http://127.0.0.1:%1/page.html").arg(port), 90000);
    const qint64 peak = statusBytes("VmHWM");
    qInfo("%s: peak %.1f MiB over the %.1f MiB before, %.1f MiB sent; %s", QTest::currentDataTag(),
          double(peak - before) / kMiB, double(before) / kMiB, double(server.sent()) / kMiB,
          qPrintable(inet.lastError()));
    QVERIFY(!page.has_value());
    QFETCH(QString, reason);
    QVERIFY2(inet.lastError().contains(reason), qPrintable(inet.lastError()));
    QVERIFY2(!server.stoppedByMemory(), "the server stopped: the process held too much");
    QVERIFY2(peak - before < NetworkTransfer::kMaxBody + kAllowance,
             qPrintable(QStringLiteral("peak %1 MiB over the start").arg((peak - before) / kMiB)));
}

QTEST_GUILESS_MAIN(TestReplyMemory)
#include "tst_replymemory.moc"
