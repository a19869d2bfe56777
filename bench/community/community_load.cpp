// community_load: installations talking to tremorlight-community on loopback, as fast as the server answers.
// Each installation in turn sends setonline (its refresh period compressed to nothing); every 10th turn it also
// asks whoson, every 50th it sends a felt report (puta, putb, putc) and reads the zone's reports (geta).
// Usage: community_load PORT[,PORT...] [installations=10000] [seconds=10] [connections=64]
// Prints one JSON line: requests, seconds, requests per second, p50/p99/max latency in ms, failures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Load
{
    std::vector<quint16> ports;
    int installations = 10000;
    int seconds = 10;
    int connections = 64;
    qint64 turn = 0;
    qint64 failures = 0;
    std::vector<double> latencies; // ms
    QElapsedTimer clock;
    bool stopping = false;

    QByteArray nextRequest()
    {
        const qint64 n = turn++;
        const int id = int(n % installations) + 1;
        const qint64 round = n / installations;
        const QByteArray mac = QByteArray::number(id);
        QByteArray query;
        switch ((n / 7) % 50) {
        case 0:
            query = "cmd=puta&map=Bench&strout=328%7C4.5-07%3A18%3A2007-12%3A34%3A56-34.12--118." + QByteArray::number(round)
                    + "%7C34%7C1.571429%7C0%7C0%7C91101&macid=" + mac;
            break;
        case 1:
            query = "cmd=putb&map=Bench&strout=328%7C%7C34%7C91101%7C%7C%7C0%7C0%7C0%7C0%7C0%7C0%7C0%7C0%7C1%7C0%7C0"
                    "&macid=" + mac;
            break;
        case 2:
            query = "cmd=geta&map=Bench";
            break;
        default:
            query = n % 10 == 5 ? "cmd=whoson&macid=" + mac + "&AppVersion=328"
                                : "cmd=setonline&macid=" + mac + "&AppVersion=328";
        }
        return "GET /cgi-bin/tremorlight/control.pl?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }
};

// One keep-alive connection: a request, its whole reply, the next request.
class Connection : public QObject
{
public:
    Connection(Load &load, quint16 port) : m_load(load)
    {
        connect(&m_socket, &QTcpSocket::connected, this, [this] { send(); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this, port] {
            ++m_load.failures;
            m_socket.abort();
            if (!m_load.stopping)
                m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

private:
    void send()
    {
        if (m_load.stopping)
            return;
        m_in.clear();
        m_started.start();
        m_socket.write(m_load.nextRequest());
    }
    void read()
    {
        m_in += m_socket.readAll();
        const qsizetype headerEnd = m_in.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const qsizetype at = m_in.toLower().indexOf("content-length:");
        const qsizetype length = at < 0 ? 0 : m_in.mid(at + 15, m_in.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        if (m_in.size() < headerEnd + 4 + length)
            return;
        m_load.latencies.push_back(double(m_started.nsecsElapsed()) / 1e6);
        const int status = m_in.mid(9, 3).toInt();
        // A second report for one event (409) is the rule working, not a failure.
        if (status != 200 && status != 409)
            ++m_load.failures;
        send();
    }

    Load &m_load;
    QTcpSocket m_socket;
    QByteArray m_in;
    QElapsedTimer m_started;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: community_load PORT[,PORT...] [installations] [seconds] [connections]\n");
        return 2;
    }
    Load load;
    for (const QString &p : args[1].split(QLatin1Char(',')))
        load.ports.push_back(quint16(p.toUInt()));
    if (args.size() > 2)
        load.installations = args[2].toInt();
    if (args.size() > 3)
        load.seconds = args[3].toInt();
    if (args.size() > 4)
        load.connections = args[4].toInt();
    load.latencies.reserve(1 << 22);
    std::vector<std::unique_ptr<Connection>> connections;
    for (int i = 0; i < load.connections; ++i)
        connections.push_back(std::make_unique<Connection>(load, load.ports[size_t(i) % load.ports.size()]));
    load.clock.start();
    QTimer::singleShot(load.seconds * 1000, &app, [&] {
        load.stopping = true;
        const double elapsed = double(load.clock.nsecsElapsed()) / 1e9;
        std::vector<double> l = load.latencies;
        std::sort(l.begin(), l.end());
        const auto pct = [&](double p) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, size_t(p * double(l.size())))]; };
        std::printf("{\"requests\": %zu, \"seconds\": %.2f, \"requests_per_second\": %.0f, \"p50_ms\": %.3f, "
                    "\"p99_ms\": %.3f, \"max_ms\": %.3f, \"failures\": %lld}\n",
                    l.size(), elapsed, double(l.size()) / elapsed, pct(0.50), pct(0.99), l.empty() ? 0.0 : l.back(),
                    load.failures);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
