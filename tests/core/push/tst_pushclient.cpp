#include "FakeClock.h"
#include "PushServer.h"
#include "TcpRelay.h"

#include "core/push/PushClient.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

constexpr int kWaitMs = 10000;

// The recorded messages in the order they were received, with each event's origin time.
struct Recorded
{
    const char *file;
    QDateTime time;
};
const Recorded kRecorded[] = {
    {"update-central-california.json", QDateTime(QDate(2020, 12, 30), QTime(8, 45, 29, 900), Qt::UTC)},
    {"create-offshore-coquimbo.json", QDateTime(QDate(2021, 5, 2), QTime(12, 46, 4), Qt::UTC)},
    {"create-panama-costa-rica.json", QDateTime(QDate(2024, 10, 4), QTime(16, 28, 30), Qt::UTC)},
    {"create-western-turkey.json", QDateTime(QDate(2025, 3, 5), QTime(9, 45, 7), Qt::UTC)},
};

// Lines the client writes on standard error.
QStringList *g_lines = nullptr;
QtMessageHandler g_previous = nullptr;
void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_lines && text.startsWith(QLatin1String("Real-time events:")))
        g_lines->append(text);
    else if (g_previous)
        g_previous(type, context, text);
}

// The client's state changes in the order they came: "live", "down", "reconnected".
QStringList *changesOf(PushClient &client, QObject *owner)
{
    auto *changes = new QStringList;
    QObject::connect(&client, &PushClient::liveChanged, owner, [changes](bool live) {
        changes->append(live ? QStringLiteral("live") : QStringLiteral("down"));
    });
    QObject::connect(&client, &PushClient::reconnected, owner,
                     [changes] { changes->append(QStringLiteral("reconnected")); });
    QObject::connect(owner, &QObject::destroyed, [changes] { delete changes; });
    return changes;
}

// Short waits; silences long enough that no test but the one about them sees a loss from a slow machine.
PushClient::Timing quickTiming()
{
    PushClient::Timing t;
    t.pingMs = 100;
    t.deadMs = 30000;
    t.firstRetryMs = 20;
    t.lastRetryMs = 160;
    return t;
}

} // namespace

class PushClientTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addresses_data();
    void addresses();
    void replayAndBadInput();
    void dropAndComeBack();
    void silentConnectionIsDead();
    void waitsGrowWhileTheServerIsAway();
    void tlsToAPlainServerFails();

private:
    QStringList m_lines;
};

void PushClientTest::init()
{
    m_lines.clear();
    g_lines = &m_lines;
    g_previous = qInstallMessageHandler(keepLine);
}

void PushClientTest::cleanup()
{
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;
}

void PushClientTest::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the service") << "wss://www.seismicportal.eu/standing_order/websocket" << true;
    QTest::newRow("unencrypted to the service") << "ws://www.seismicportal.eu/standing_order/websocket" << false;
    QTest::newRow("unencrypted to 127.0.0.1") << "ws://127.0.0.1:8080/x" << true;
    QTest::newRow("unencrypted to ::1") << "ws://[::1]:8080/x" << true;
    QTest::newRow("unencrypted to localhost") << "ws://localhost:8080/x" << true;
    QTest::newRow("unencrypted to the network") << "ws://192.168.1.20:8080/x" << false;
    QTest::newRow("not a websocket") << "https://www.seismicportal.eu/" << false;
    QTest::newRow("empty") << "" << false;
}

void PushClientTest::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QString why;
    QCOMPARE(PushClient::addressAllowed(QUrl(address), &why), allowed);
    QCOMPARE(why.isEmpty(), allowed);
    FakeClock clock;
    PushClient client(clock);
    if (!allowed) {
        QVERIFY(!client.start(QUrl(address)));
        QVERIFY(!client.isRunning());
    }
}

void PushClientTest::replayAndBadInput()
{
    PushServer server;
    QVERIFY(server.listen());
    FakeClock clock(QDateTime(QDate(2020, 12, 30), QTime(8, 46), Qt::UTC));
    PushClient client(clock);
    client.setTiming(quickTiming());
    QSignalSpy created(&client, &PushClient::created);
    QSignalSpy updated(&client, &PushClient::updated);
    QSignalSpy live(&client, &PushClient::liveChanged);
    QSignalSpy reconnected(&client, &PushClient::reconnected);
    QSignalSpy dropped(&client, &PushClient::dropped);
    QVERIFY(client.start(PushServer::addressAt(server.port())));
    QTRY_VERIFY_WITH_TIMEOUT(client.isLive() && server.accepted == 1, kWaitMs);
    QCOMPARE(live.size(), 1);
    QCOMPARE(live[0][0].toBool(), true);
    QCOMPARE(live[0][1].toDateTime(), clock.time);
    QCOMPARE(reconnected.size(), 0);

    // The recorded messages, years apart, each received a minute after its event.
    int events = 0;
    for (const Recorded &r : kRecorded) {
        clock.time = r.time.addSecs(60);
        QVERIFY(server.send(recorded(QLatin1String(r.file))));
        ++events;
        QTRY_COMPARE_WITH_TIMEOUT(created.size() + updated.size(), events, kWaitMs);
    }
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated[0][0].value<PushedEvent>().unid, QStringLiteral("20201230_0000082"));
    QCOMPARE(created.size(), 3);
    QCOMPARE(created[2][0].value<PushedEvent>().region, QStringLiteral("WESTERN TURKEY"));
    QCOMPARE(client.droppedCount(), 0);

    // Then the bad ones: counted and dropped, one error line for all within a minute, the connection kept.
    const QByteArray good = recorded(QStringLiteral("create-western-turkey.json"));
    QByteArray magnitude99 = good;
    magnitude99.replace("\"mag\":1.4", "\"mag\":99");
    QByteArray latitude200 = good;
    latitude200.replace("\"lat\":40.115", "\"lat\":200");
    QByteArray in1900 = good;
    in1900.replace("\"time\":\"2025-", "\"time\":\"1900-");
    QByteArray in2100 = good;
    in2100.replace("\"time\":\"2025-", "\"time\":\"2100-");
    QByteArray noUnid = good;
    noUnid.replace("\"unid\":", "\"unused\":");
    QByteArray huge = good;
    huge.insert(huge.size() - 3, ",\"pad\":\"" + QByteArray(PushMessage::kMaxBytes, 'x') + '"');
    const QList<QByteArray> bad{"not json at all", magnitude99, latitude200, in1900, in2100, noUnid, huge};
    for (const QByteArray &b : bad)
        QVERIFY(server.send(b));
    server.sendBinary("\x01\x02");
    QTRY_COMPARE_WITH_TIMEOUT(client.droppedCount(), qint64(bad.size() + 1), kWaitMs);
    QCOMPARE(dropped.size(), bad.size() + 1);
    QCOMPARE(m_lines.size(), 1);
    QVERIFY(client.isLive());
    QCOMPARE(client.acceptedCount(), qint64(4));

    // A minute later the next bad one writes the next line; a good one still comes through.
    clock.time = clock.time.addSecs(59);
    QVERIFY(server.send("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(client.droppedCount(), qint64(bad.size() + 2), kWaitMs);
    QCOMPARE(m_lines.size(), 1);
    clock.time = clock.time.addSecs(1);
    QVERIFY(server.send("[]"));
    QTRY_COMPARE_WITH_TIMEOUT(client.droppedCount(), qint64(bad.size() + 3), kWaitMs);
    QCOMPARE(m_lines.size(), 2);
    // Every drop since the first line.
    QVERIFY2(m_lines[1].contains(QStringLiteral("%1 message(s)").arg(bad.size() + 2)), qPrintable(m_lines[1]));
    QVERIFY(server.send(good));
    QTRY_COMPARE_WITH_TIMEOUT(created.size(), 4, kWaitMs);
    QCOMPARE(live.size(), 1);
}

void PushClientTest::dropAndComeBack()
{
    PushServer server;
    QVERIFY(server.listen());
    FakeClock clock;
    PushClient client(clock);
    client.setTiming(quickTiming());
    QObject owner;
    const QStringList *changes = changesOf(client, &owner);
    QSignalSpy live(&client, &PushClient::liveChanged);
    QSignalSpy retries(&client, &PushClient::retryScheduled);
    QVERIFY(client.start(PushServer::addressAt(server.port())));
    QTRY_VERIFY_WITH_TIMEOUT(client.isLive(), kWaitMs);

    clock.time = clock.time.addSecs(10);
    const QDateTime droppedAt = clock.time;
    server.dropClients();
    QTRY_VERIFY_WITH_TIMEOUT(changes->size() >= 4, kWaitMs);
    QCOMPARE(*changes, (QStringList{"live", "down", "live", "reconnected"}));
    QCOMPARE(live[1][1].toDateTime(), droppedAt);
    QVERIFY(client.isLive());
    QCOMPARE(retries.size(), 1);
    QCOMPARE(retries[0][0].toInt(), quickTiming().firstRetryMs);
    QCOMPARE(server.accepted, 2);
    // Events flow on the new connection.
    QSignalSpy created(&client, &PushClient::created);
    clock.time = QDateTime(QDate(2025, 3, 5), QTime(10, 7), Qt::UTC);
    QVERIFY(server.send(recorded(QStringLiteral("create-western-turkey.json"))));
    QVERIFY(created.wait(kWaitMs));

    client.stop();
    QCOMPARE(live.size(), 4);
    QCOMPARE(live[3][0].toBool(), false);
    QVERIFY(!client.isRunning());
}

void PushClientTest::silentConnectionIsDead()
{
    PushServer server;
    QVERIFY(server.listen());
    TcpRelay relay;
    QVERIFY(relay.listen());
    relay.setTarget(server.port());
    FakeClock clock;
    PushClient client(clock);
    PushClient::Timing timing = quickTiming();
    timing.deadMs = 2000;
    client.setTiming(timing);
    QObject owner;
    const QStringList *changes = changesOf(client, &owner);
    QSignalSpy retries(&client, &PushClient::retryScheduled);
    QVERIFY(client.start(PushServer::addressAt(relay.port())));
    QTRY_VERIFY_WITH_TIMEOUT(client.isLive(), kWaitMs);
    // Pings are answered: the connection outlives two silences' worth of time.
    QTest::qWait(2 * timing.deadMs);
    QCOMPARE(*changes, QStringList{"live"});

    // The server stops answering: nothing comes back, not even a pong, yet the connection stays open.
    relay.freeze();
    // It counts as lost, and comes back through a new connection.
    QTRY_VERIFY_WITH_TIMEOUT(changes->size() >= 4, kWaitMs);
    QCOMPARE(*changes, (QStringList{"live", "down", "live", "reconnected"}));
    QCOMPARE(retries.size(), 1);
    QVERIFY2(retries[0][1].toString().contains(QLatin1String("no answer")), qPrintable(retries[0][1].toString()));
    QCOMPARE(server.accepted, 2);
}

void PushClientTest::waitsGrowWhileTheServerIsAway()
{
    PushServer server;
    QVERIFY(server.listen());
    TcpRelay relay;
    QVERIFY(relay.listen());
    relay.setTarget(server.port());
    FakeClock clock;
    PushClient client(clock);
    client.setTiming(quickTiming());
    client.setRandom([] { return 1.0; });
    QSignalSpy retries(&client, &PushClient::retryScheduled);
    QSignalSpy reconnected(&client, &PushClient::reconnected);
    QVERIFY(client.start(PushServer::addressAt(relay.port())));
    QTRY_VERIFY_WITH_TIMEOUT(client.isLive(), kWaitMs);

    // Away: every attempt is refused at once.
    server.close();
    relay.setTarget(0);
    relay.cut();
    QTRY_VERIFY_WITH_TIMEOUT(retries.size() >= 6, kWaitMs);
    QList<int> waits;
    for (int i = 0; i < 6; ++i)
        waits << retries[i][0].toInt();
    QCOMPARE(waits, (QList<int>{20, 40, 80, 160, 160, 160}));
    QCOMPARE(reconnected.size(), 0);

    // Back: the next attempt is live, and the owner hears it should poll.
    QVERIFY(server.listen());
    relay.setTarget(server.port());
    QTRY_VERIFY_WITH_TIMEOUT(client.isLive(), kWaitMs);
    QCOMPARE(reconnected.size(), 1);
}

void PushClientTest::tlsToAPlainServerFails()
{
    // A server that speaks no TLS: it answers the handshake with plain text.
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    connect(&plain, &QTcpServer::newConnection, this, [&plain, &connections] {
        while (QTcpSocket *s = plain.nextPendingConnection()) {
            ++connections;
            connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                s->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n");
            });
        }
    });
    FakeClock clock;
    PushClient client(clock);
    client.setTiming(quickTiming());
    QSignalSpy live(&client, &PushClient::liveChanged);
    QSignalSpy retries(&client, &PushClient::retryScheduled);
    QVERIFY(client.start(QUrl(QStringLiteral("wss://127.0.0.1:%1/standing_order/websocket").arg(plain.serverPort()))));
    QTRY_VERIFY_WITH_TIMEOUT(retries.size() >= 2, kWaitMs);
    QVERIFY(connections >= 2);
    QCOMPARE(live.size(), 0);
    QVERIFY(!client.isLive());
    QVERIFY(!client.lastProblem().isEmpty());
}

QTEST_GUILESS_MAIN(PushClientTest)
#include "tst_pushclient.moc"
