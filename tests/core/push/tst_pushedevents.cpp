#include "FakeNotifier.h"
#include "HttpTestServer.h"
#include "PushServer.h"
#include "RefreshFixture.h"
#include "RefreshWait.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/alerts/EventRow.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedTime.h"
#include "core/push/PushClient.h"
#include "core/push/PushedEvents.h"
#include "core/alerts/AlertSettings.h"
#include "platform/NetworkTransfer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>

using namespace RefreshFixture;

namespace {

constexpr int kWaitMs = 10000;
const QByteArray kFeedPath = "/fdsnws/event/1/query";
const QString kWorldZone = QStringLiteral("World, past day (EMSC)");

// A recorded message with some of its event's properties (and the action) changed.
QByteArray revised(const QByteArray &message, const QVariantMap &properties, const QString &action = QString())
{
    QJsonObject root = QJsonDocument::fromJson(message).object();
    QJsonObject data = root.value(QLatin1String("data")).toObject();
    QJsonObject p = data.value(QLatin1String("properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        p.insert(it.key(), QJsonValue::fromVariant(it.value()));
    data.insert(QLatin1String("properties"), p);
    root.insert(QLatin1String("data"), data);
    if (!action.isEmpty())
        root.insert(QLatin1String("action"), action);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QDateTime originOf(const QByteArray &message)
{
    const QJsonObject p = QJsonDocument::fromJson(message)
                              .object()
                              .value(QLatin1String("data"))
                              .toObject()
                              .value(QLatin1String("properties"))
                              .toObject();
    return QDateTime::fromString(p.value(QLatin1String("time")).toString(), Qt::ISODateWithMs).toUTC();
}

// The date and time cells of a row of the test page, in the zone the rows are written in (the system's).
QString when(const QDateTime &utc)
{
    QString date;
    QString time;
    FeedTime(QTimeZone()).localText(utc.toMSecsSinceEpoch(), date, time);
    return date + QLatin1Char('|') + time;
}

// The refresh, the alert and the real-time events wired as the program wires them, against a feed server
// and a push server on loopback. The clock stands a minute before `origin`; home is at `home`.
struct PushRig
{
    PushRig(const QString &feedBase, const QString &idsPath, const QDateTime &origin)
        : rig(feedBase, &network, QStringLiteral("pages"), {.firstRowAlert = false}), settings(rig.m().store()), alerted(idsPath, rig.tm->clock),
          client(rig.tm->clock)
    {
        rig.tm->clock.time = origin.toLocalTime().addSecs(-60);
        rig.alert->setReferenceTime(QuakeAlert::referenceTimeFor(rig.tm->clock.time));
        rig.m().settings().set(LiveSettings::Area, kWorldZone);
        rig.m().settings().set(LiveSettings::Alert, QStringLiteral("1"));
        alerts = std::make_unique<EventAlerts>(
            settings, alerted, [this] { return float(rig.m().settings().number(LiveSettings::Alert)); },
            [this] { return rig.alert->referenceTime(); });
        alerts->setNotifier(&notifier, nullptr);
        PushClient::Timing timing;
        timing.firstRetryMs = 20;
        timing.lastRetryMs = 100;
        client.setTiming(timing);
        pushed = std::make_unique<PushedEvents>(client, rig.m().eventTable(), *alerts, alerted, rig.tm->clock,
                                                rig.m().settings(), rig.m().feed(), rig.m().servers());
        QObject::connect(rig.refresh.get(), &RefreshCycle::pageScanned, alerts.get(), [this] {
            pushed->pageScanned();
            alerts->checkPage(rig.m().eventTable(), rig.m().settings(), rig.m().feed(), rig.m().servers());
        });
        QObject::connect(rig.refresh.get(), &RefreshCycle::refreshEnded, pushed.get(), &PushedEvents::refreshEnded);
        QObject::connect(pushed.get(), &PushedEvents::refreshWanted, rig.refresh.get(), &RefreshCycle::refreshNow);
    }

    void home(double latitude, double longitude, const QString &withinKm = QStringLiteral("300"))
    {
        settings.setText(AlertSettings::HomeLatitude, QString::number(latitude));
        settings.setText(AlertSettings::HomeLongitude, QString::number(longitude));
        settings.setText(AlertSettings::WithinKm, withinKm);
    }
    // The rows of the list whose identity is the pushed event's (its page).
    int rowsOf(const QString &unid)
    {
        const EventTable &t = rig.m().eventTable();
        int n = 0;
        for (int row = 0; row < t.rows(); ++row)
            n += EventRow::read(t, row).link.endsWith(QStringLiteral("unid=") + unid);
        return n;
    }
    int eventRows() { return rig.m().eventTable().rows(); }

    NetworkTransfer network{5000};
    RefreshRig rig;
    AlertSettings settings;
    AlertedEvents alerted;
    FakeNotifier notifier;
    std::unique_ptr<EventAlerts> alerts;
    PushClient client;
    std::unique_ptr<PushedEvents> pushed;
};

} // namespace

class PushedEventsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void createInRangeAlertsOnce_data();
    void createInRangeAlertsOnce();
    void createOutsideTheZone();
    void updateBelowToAboveAlertsOnce();
    void samePolledNextRefreshAddsNothing_data();
    void samePolledNextRefreshAddsNothing();
    void notYetPolledStaysListed();
    void badMessagesNeverCrash_data();
    void badMessagesNeverCrash();
    void reconnectRefreshesAndSaysLive();
    void liveText_data();
    void liveText();

private:
    // Starts the rig live on the push server after a first refresh of `page`.
    bool start(PushRig &rig, const QByteArray &page);
    bool deliver(PushRig &rig, const QByteArray &message);
    void serve(const QByteArray &page) { m_feed->route(kFeedPath, {200, page}); }

    std::unique_ptr<HttpTestServer> m_feed;
    std::unique_ptr<PushServer> m_push;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void PushedEventsTest::init()
{
    m_feed = std::make_unique<HttpTestServer>();
    m_feed->setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
    QVERIFY(m_feed->start());
    m_push = std::make_unique<PushServer>();
    QVERIFY(m_push->listen());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

bool PushedEventsTest::start(PushRig &rig, const QByteArray &page)
{
    serve(page);
    if (!RefreshWait::refresh(*rig.rig.refresh))
        return false;
    rig.pushed->setRunning(true, m_push->address());
    return QTest::qWaitFor([&] { return rig.client.isLive(); }, kWaitMs);
}

bool PushedEventsTest::deliver(PushRig &rig, const QByteArray &message)
{
    const qint64 before = rig.client.acceptedCount() + rig.client.droppedCount();
    m_push->send(message);
    return QTest::qWaitFor([&] { return rig.client.acceptedCount() + rig.client.droppedCount() > before; },
                           kWaitMs);
}

void PushedEventsTest::createInRangeAlertsOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("homeLatitude");
    QTest::addColumn<double>("homeLongitude");
    QTest::addColumn<int>("alerts");
    // Home 100 km or so from each event, within 300 km; or far from it.
    QTest::newRow("western turkey near home") << "create-western-turkey.json" << 40.9 << 28.9 << 1;
    QTest::newRow("panama near home") << "create-panama-costa-rica.json" << 9.5 << -82.0 << 1;
    QTest::newRow("coquimbo near home") << "create-offshore-coquimbo.json" << -29.5 << -71.2 << 1;
    QTest::newRow("western turkey far from home") << "create-western-turkey.json" << 48.1 << 11.6 << 0;
}

void PushedEventsTest::createInRangeAlertsOnce()
{
    QFETCH(QString, file);
    QFETCH(double, homeLatitude);
    QFETCH(double, homeLongitude);
    QFETCH(int, alerts);
    const QByteArray message = recorded(file);
    QVERIFY(!message.isEmpty());
    const QDateTime origin = originOf(message);
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), origin);
    rig.home(homeLatitude, homeLongitude);
    // A newer and an older event listed already: the pushed one goes between them.
    const QByteArray page = "0.5|" + when(origin.addSecs(30)).toUtf8() + "|10.0|20.0|5.0|Newer|/ev/a\n"
                            + "0.5|" + when(origin.addSecs(-3600)).toUtf8() + "|10.0|20.0|5.0|Older|/ev/b\n";
    QVERIFY(start(rig, page));
    QSignalSpy raised(rig.alerts.get(), &EventAlerts::alertRaised);

    QVERIFY(deliver(rig, message));
    QCOMPARE(rig.eventRows(), 3);
    const QString unid = QJsonDocument::fromJson(message)["data"]["properties"]["unid"].toString();
    QVERIFY(EventRow::read(rig.rig.m().eventTable(), 1).link.endsWith(QStringLiteral("unid=") + unid));
    QCOMPARE(rig.rig.m().eventTable().cell(1, 1) + u'|' + rig.rig.m().eventTable().cell(1, 2), when(origin));
    QCOMPARE(int(raised.size()), alerts);
    QCOMPARE(int(rig.notifier.calls.size()), alerts);

    // Sent again (the service repeats itself after a reconnect): the same event, no second alert or row.
    QVERIFY(deliver(rig, message));
    QCOMPARE(rig.eventRows(), 3);
    QCOMPARE(int(raised.size()), alerts);
    QCOMPARE(int(rig.notifier.calls.size()), alerts);
}

void PushedEventsTest::createOutsideTheZone()
{
    const QByteArray message = recorded(QStringLiteral("create-western-turkey.json"));
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), originOf(message));
    rig.home(40.9, 28.9);
    rig.rig.m().settings().set(LiveSettings::Area, QStringLiteral("Japan (EMSC)"));
    QVERIFY(start(rig, QByteArray()));
    QVERIFY(deliver(rig, message));
    QCOMPARE(rig.eventRows(), 0);
    QVERIFY(rig.notifier.calls.isEmpty());
    QCOMPARE(rig.pushed->keptCount(), 0);
}

void PushedEventsTest::updateBelowToAboveAlertsOnce()
{
    const QByteArray first = revised(recorded(QStringLiteral("create-western-turkey.json")), {{"mag", 4.8}});
    const QDateTime origin = originOf(first);
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), origin);
    rig.home(40.9, 28.9);
    rig.rig.m().settings().set(LiveSettings::Alert, QStringLiteral("5"));
    QVERIFY(start(rig, QByteArray()));
    QSignalSpy raised(rig.alerts.get(), &EventAlerts::alertRaised);

    QVERIFY(deliver(rig, first));
    QCOMPARE(rig.eventRows(), 1);
    QCOMPARE(int(raised.size()), 0);

    // Revised up: the row changes and the event alerts now.
    QVERIFY(deliver(rig, revised(first, {{"mag", 5.6}, {"flynn_region", "SEA OF MARMARA"},
                                          {"lastupdate", "2025-03-05T10:20:00.0Z"}}, QStringLiteral("update"))));
    QCOMPARE(rig.eventRows(), 1);
    QCOMPARE(rig.rig.m().eventTable().cell(0, 0), QStringLiteral("5.6"));
    QCOMPARE(rig.rig.m().eventTable().cell(0, 6), QStringLiteral("SEA OF MARMARA"));
    QCOMPARE(int(raised.size()), 1);
    QCOMPARE(int(rig.notifier.calls.size()), 1);

    // Revised again, and an older version late: no second alert, the newest version stays.
    QVERIFY(deliver(rig, revised(first, {{"mag", 5.9}, {"lastupdate", "2025-03-05T10:30:00.0Z"}},
                                 QStringLiteral("update"))));
    QVERIFY(deliver(rig, revised(first, {{"mag", 5.7}, {"lastupdate", "2025-03-05T10:25:00.0Z"}},
                                 QStringLiteral("update"))));
    QCOMPARE(rig.rig.m().eventTable().cell(0, 0), QStringLiteral("5.9"));
    QCOMPARE(int(raised.size()), 1);
    QCOMPARE(int(rig.notifier.calls.size()), 1);
}

void PushedEventsTest::samePolledNextRefreshAddsNothing_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("magnitude");
    // The provider's own row names the event by its id; another provider's by time, place and magnitude.
    QTest::newRow("same provider, same id")
        << QStringLiteral("https://www.seismicportal.eu/eventdetails.html?unid=20250305_0000090") << 0 << 40.115
        << QStringLiteral("5.6");
    QTest::newRow("another provider, close by") << QStringLiteral("/ev/us7000abcd") << 2 << 40.2
                                                << QStringLiteral("5.4");
}

void PushedEventsTest::samePolledNextRefreshAddsNothing()
{
    QFETCH(QString, link);
    QFETCH(int, seconds);
    QFETCH(double, latitude);
    QFETCH(QString, magnitude);
    const QByteArray message = revised(recorded(QStringLiteral("create-western-turkey.json")), {{"mag", 5.6}});
    const QDateTime origin = originOf(message);
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), origin);
    rig.home(40.9, 28.9);
    rig.rig.m().settings().set(LiveSettings::Alert, QStringLiteral("5"));
    QVERIFY(start(rig, QByteArray()));
    QSignalSpy raised(rig.alerts.get(), &EventAlerts::eventAlerted);
    QVERIFY(deliver(rig, message));
    QCOMPARE(int(raised.size()), 1);

    // The next refresh lists it, with a small event after it.
    const QByteArray page = "1.0|" + when(origin.addSecs(300)).toUtf8() + "|10.0|20.0|5.0|Later|/ev/later\n"
                            + magnitude.toUtf8() + '|' + when(origin.addSecs(seconds)).toUtf8() + '|'
                            + QByteArray::number(latitude) + "|28.5381|7.0|WESTERN TURKEY|" + link.toUtf8() + '\n';
    serve(page);
    rig.rig.tm->clock.time = rig.rig.tm->clock.time.addSecs(600);
    QVERIFY(RefreshWait::refresh(*rig.rig.refresh));
    QCOMPARE(int(raised.size()), 1);
    QCOMPARE(int(rig.notifier.calls.size()), 1);
    // One row for the event: the refreshed one.
    QCOMPARE(rig.eventRows(), 2);
    QCOMPARE(rig.rig.m().eventTable().cell(1, 0), magnitude);

    // And the refresh after it: still one alert.
    rig.rig.tm->clock.time = rig.rig.tm->clock.time.addSecs(600);
    QVERIFY(RefreshWait::refresh(*rig.rig.refresh));
    QCOMPARE(int(raised.size()), 1);
    QCOMPARE(rig.eventRows(), 2);
}

void PushedEventsTest::notYetPolledStaysListed()
{
    const QByteArray message = revised(recorded(QStringLiteral("create-western-turkey.json")), {{"mag", 5.6}});
    const QDateTime origin = originOf(message);
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), origin);
    rig.home(40.9, 28.9);
    QVERIFY(start(rig, QByteArray()));
    QVERIFY(deliver(rig, message));
    QCOMPARE(rig.notifier.calls.size(), 1);

    // The feed is late: its page does not list the event yet. It stays in the list, once, and alerts no more.
    serve("1.0|" + when(origin.addSecs(-600)).toUtf8() + "|10.0|20.0|5.0|Earlier|/ev/earlier\n");
    for (int i = 0; i < 2; ++i) {
        QVERIFY(RefreshWait::refresh(*rig.rig.refresh));
        QCOMPARE(rig.eventRows(), 2);
        QCOMPARE(rig.rowsOf(QStringLiteral("20250305_0000090")), 1);
        QCOMPARE(rig.rig.m().eventTable().cell(0, 0), QStringLiteral("5.6"));
    }
    QCOMPARE(rig.notifier.calls.size(), 1);
}

void PushedEventsTest::badMessagesNeverCrash_data()
{
    QTest::addColumn<QByteArray>("message");
    const QByteArray good = recorded(QStringLiteral("create-western-turkey.json"));
    QTest::newRow("not json") << QByteArray("{\"action\":\"create\",\"data\":");
    QTest::newRow("an array") << QByteArray("[1,2,3]");
    QTest::newRow("unknown action") << revised(good, {}, QStringLiteral("delete"));
    QTest::newRow("no unid") << revised(good, {{"unid", ""}});
    QTest::newRow("latitude out of range") << revised(good, {{"lat", 200}});
    QTest::newRow("magnitude a text") << revised(good, {{"mag", "big"}});
    QTest::newRow("time no time") << revised(good, {{"time", "yesterday"}});
    QTest::newRow("no properties") << QByteArray("{\"action\":\"update\",\"data\":{\"type\":\"Feature\"}}");
    QTest::newRow("longer than allowed") << QByteArray("\"" + QByteArray(PushMessage::kMaxBytes + 10, 'x') + "\"");
    QTest::newRow("update of an event never created") << revised(good, {{"lat", -60.0}, {"lon", -20.0}, {"unid", "x1"}},
                                                                   QStringLiteral("update"));
}

void PushedEventsTest::badMessagesNeverCrash()
{
    QFETCH(QByteArray, message);
    const QByteArray good = recorded(QStringLiteral("create-western-turkey.json"));
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), originOf(good));
    rig.home(40.9, 28.9, QStringLiteral("500"));
    QVERIFY(start(rig, QByteArray()));
    m_push->sendBinary("\x00\x01");
    QVERIFY(QTest::qWaitFor([&] { return rig.client.droppedCount() == 1; }, kWaitMs));
    QVERIFY(deliver(rig, message));
    QCOMPARE(rig.notifier.calls.size(), 0);
    // The client goes on: the next good message is an event and alerts.
    QVERIFY(deliver(rig, good));
    QCOMPARE(rig.notifier.calls.size(), 1);
    QCOMPARE(rig.rowsOf(QStringLiteral("20250305_0000090")), 1);
    QVERIFY(rig.client.isLive());
}

void PushedEventsTest::reconnectRefreshesAndSaysLive()
{
    const QByteArray message = recorded(QStringLiteral("create-western-turkey.json"));
    PushRig rig(m_feed->base(), m_dir->filePath(QStringLiteral("ids.txt")), originOf(message));
    QSignalSpy texts(rig.pushed.get(), &PushedEvents::liveTextChanged);
    QVERIFY(start(rig, QByteArray()));
    QCOMPARE(rig.pushed->liveText(), QStringLiteral("Live"));
    QSignalSpy ended(rig.rig.refresh.get(), &RefreshCycle::refreshEnded);

    // Cut off: not live, since the moment it was lost; back: live, and a refresh fills in what was missed.
    m_push->dropClients();
    const auto seen = [&] {
        QStringList said;
        for (const QList<QVariant> &args : std::as_const(texts))
            said << args.at(0).toString();
        return said;
    };
    // The loss is told however quickly the connection comes back.
    QVERIFY(QTest::qWaitFor([&] { return seen().count(QStringLiteral("Live")) >= 2 && !ended.isEmpty(); }, kWaitMs));
    const QString lost = QStringLiteral("Not live since ") + rig.rig.tm->clock.time.toString(QStringLiteral("HH:mm"));
    // Told after the first "Live": the loss, not the wait before the first connection.
    QVERIFY2(seen().lastIndexOf(lost) > seen().indexOf(QStringLiteral("Live")), qPrintable(seen().join(QStringLiteral(", "))));
    QCOMPARE(seen().last(), QStringLiteral("Live"));

    rig.pushed->setRunning(false, QUrl());
    QCOMPARE(rig.pushed->liveText(), QString());
    QCOMPARE(texts.last().at(0).toString(), QString());
}

void PushedEventsTest::liveText_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QDateTime>("since");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("text");
    const QDateTime now(QDate(2025, 3, 5), QTime(10, 42, 0));
    QTest::newRow("off") << false << false << now << QString() << QString();
    QTest::newRow("live") << true << true << now.addSecs(-3600) << QString() << QStringLiteral("Live");
    QTest::newRow("lost today") << true << false << now.addSecs(-120) << QString()
                                << QStringLiteral("Not live since 10:40");
    QTest::newRow("lost yesterday") << true << false << now.addDays(-1) << QString()
                                    << QStringLiteral("Not live since 2025-03-04 10:42");
    QTest::newRow("address refused") << true << false << now << QStringLiteral("not an address")
                                     << QStringLiteral("Not live: not an address");
}

void PushedEventsTest::liveText()
{
    QFETCH(bool, running);
    QFETCH(bool, live);
    QFETCH(QDateTime, since);
    QFETCH(QString, problem);
    QFETCH(QString, text);
    const QDateTime now(QDate(2025, 3, 5), QTime(10, 42, 0));
    QCOMPARE(PushedEvents::liveText(running, live, since, now, problem), text);
}

QTEST_MAIN(PushedEventsTest)
#include "tst_pushedevents.moc"
