// A loopback WebSocket server sends the push client 10,000 messages (a recorded real one, its id changed each
// time), either all at once or spread over one second; a 1 ms probe timer measures the longest time the event
// loop could not answer while the client read them.
#include "core/push/PushClient.h"
#include "core/system/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <cstdio>

namespace {

class WallClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

struct Figures
{
    qint64 totalMs = 0;
    qint64 longestStallMs = 0;
    qint64 accepted = 0;
    qint64 dropped = 0;
};

Figures run(QCoreApplication &app, int messages, int burstsPerSecond)
{
    QFile f(QStringLiteral(PUSH_MESSAGES "/create-western-turkey.json"));
    f.open(QIODevice::ReadOnly);
    QString message = QString::fromUtf8(f.readAll().trimmed());
    // Received a minute after the event: the origin time within bounds.
    message.replace(QStringLiteral("2025-03-05T09:45:07.0Z"),
                    QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs));

    QWebSocketServer server(QStringLiteral("bench"), QWebSocketServer::NonSecureMode);
    server.listen(QHostAddress::LocalHost, 0);
    QWebSocket *peer = nullptr;
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] { peer = server.nextPendingConnection(); });

    WallClock clock;
    PushClient client(clock);
    client.start(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.serverPort())));
    QElapsedTimer wait;
    wait.start();
    while (!(client.isLive() && peer) && wait.elapsed() < 10000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);

    Figures fig;
    QElapsedTimer probe;
    probe.start();
    QTimer probeTimer;
    QObject::connect(&probeTimer, &QTimer::timeout, [&] {
        fig.longestStallMs = std::max(fig.longestStallMs, probe.restart());
    });
    probeTimer.start(1);

    const int bursts = std::max(1, burstsPerSecond);
    const int perBurst = messages / bursts;
    int sent = 0;
    QElapsedTimer total;
    total.start();
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        for (int i = 0; i < perBurst && sent < messages; ++i, ++sent) {
            QString m = message;
            m.replace(QStringLiteral("20250305_0000090"), QStringLiteral("bench_%1").arg(sent));
            peer->sendTextMessage(m);
        }
        if (sent >= messages)
            sender.stop();
    });
    sender.start(bursts > 1 ? 1000 / bursts : 0);
    while (client.acceptedCount() + client.droppedCount() < messages && total.elapsed() < 60000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    fig.totalMs = total.elapsed();
    fig.accepted = client.acceptedCount();
    fig.dropped = client.droppedCount();
    client.stop();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = 5;
    std::printf("case, round, total_ms, longest_stall_ms, accepted, dropped\n");
    for (int r = 0; r < rounds; ++r) {
        for (const auto &[name, bursts] : {std::pair{"all at once", 1}, std::pair{"over 1 s, 100 bursts", 100}}) {
            const Figures f = run(app, 10000, bursts);
            std::printf("%s, %d, %lld, %lld, %lld, %lld\n", name, r, f.totalMs, f.longestStallMs, f.accepted,
                        f.dropped);
            std::fflush(stdout);
        }
    }
    return 0;
}
