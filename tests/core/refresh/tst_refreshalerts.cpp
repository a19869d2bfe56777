#include "FakeNotifier.h"
#include "HttpTestServer.h"
#include "RefreshFixture.h"
#include "RefreshWait.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/DesktopNotifier.h"
#include "core/alerts/EventAlerts.h"
#include "core/alerts/AlertSettings.h"
#include "platform/NetworkTransfer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace RefreshFixture;

namespace {

// The program watches from 14:23:04 (the fake clock's start, less a second). Home is Los Angeles.
// A small event newest, a strong one near home second, an old one last.
const QByteArray kStrongSecond = "1.9|2007/07/18|14:25:23|34.1|-118.2|10.0|Pasadena\n"
                                 "6.3|2007/07/18|14:24:05|34.0|-118.3|10.0|Near Los Angeles|/ev/ci1\n"
                                 "2.1|2007/07/18|13:00:00|34.0|-118.0|5.0|Malibu\n";
// The same, the strong one about 900 km east of home.
const QByteArray kStrongFar = "1.9|2007/07/18|14:25:23|34.1|-118.2|10.0|Pasadena\n"
                              "6.3|2007/07/18|14:24:05|34.0|-108.5|10.0|New Mexico|/ev/nm1\n";
// A strong event from before the program started, as the feed lists it at the first refresh.
const QByteArray kStrongPast = "1.9|2007/07/18|14:25:23|34.1|-118.2|10.0|Pasadena\n"
                               "5.5|2007/07/18|13:10:00|34.0|-118.3|10.0|Old one|/ev/old\n";
// The next refresh: a strong event published late (its time is before the start), new to the feed.
const QByteArray kLatePublished = "1.9|2007/07/18|14:25:23|34.1|-118.2|10.0|Pasadena\n"
                                  "5.5|2007/07/18|13:10:00|34.0|-118.3|10.0|Old one|/ev/old\n"
                                  "5.1|2007/07/18|14:20:00|34.2|-118.4|8.0|Late one|/ev/late\n";

// One run of the program's refresh with the alert as the program wires it; idsPath: the alerted-ids file.
struct AlertRig
{
    AlertRig(const QString &base, const QString &idsPath)
        : rig(base, &network, QStringLiteral("pages"), {.firstRowAlert = false}), settings(rig.m().store()), alerted(idsPath, rig.tm->clock)
    {
        alerted.load();
        rig.m().settings().set(LiveSettings::Alert, QStringLiteral("4"));
        settings.setText(AlertSettings::HomeLatitude, QStringLiteral("34.05"));
        settings.setText(AlertSettings::HomeLongitude, QStringLiteral("-118.25"));
        alerts = std::make_unique<EventAlerts>(
            settings, alerted, [this] { return rig.alert->threshold(); },
            [this] { return rig.alert->referenceTime(); }, QTimeZone::utc());
        alerts->setNotifier(&notifier, nullptr);
        QObject::connect(rig.refresh.get(), &RefreshCycle::pageScanned, alerts.get(), [this] {
            alerts->checkPage(rig.m().eventTable(), rig.m().settings(), rig.m().feed(), rig.m().servers());
        });
    }

    NetworkTransfer network{5000};
    // Only the alert after the page: the old check on the first row stays out.
    RefreshRig rig;
    AlertSettings settings;
    AlertedEvents alerted;
    FakeNotifier notifier;
    std::unique_ptr<EventAlerts> alerts;
};

} // namespace

class RefreshAlertsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void alertTable_data();
    void alertTable();
    void restartKeepsAlertedEvents();
    void idsFileDamaged_data();
    void idsFileDamaged();
    void notificationAndWindow();
    void noNotificationService();

private:
    void serve(const QByteArray &page) { m_server->route(kLosAngeles, {200, page}); }
    QList<int> alertsPerRefresh(AlertRig &rig, const QList<QByteArray> &pages);

    std::unique_ptr<HttpTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void RefreshAlertsTest::init()
{
    m_server = std::make_unique<HttpTestServer>();
    m_server->setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
    QVERIFY(m_server->start());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QList<int> RefreshAlertsTest::alertsPerRefresh(AlertRig &rig, const QList<QByteArray> &pages)
{
    QList<int> counts;
    QSignalSpy raised(rig.alerts.get(), &EventAlerts::eventAlerted);
    for (const QByteArray &page : pages) {
        serve(page);
        raised.clear();
        rig.rig.tm->clock.time = rig.rig.tm->clock.time.addSecs(60);
        if (!RefreshWait::refresh(*rig.rig.refresh))
            return {-1};
        counts << int(raised.size());
    }
    return counts;
}

void RefreshAlertsTest::alertTable_data()
{
    QTest::addColumn<QList<QByteArray>>("pages");
    QTest::addColumn<QStringList>("settings"); // "name=value" for AlertSettings
    QTest::addColumn<QList<int>>("alerts");    // events alerting at each refresh

    const QList<QByteArray> twice{kStrongSecond, kStrongSecond};
    QTest::newRow("strong event second in the feed, then listed again") << twice << QStringList() << QList<int>{1, 0};
    QTest::newRow("repeat at every refresh") << twice << QStringList{QStringLiteral("Repeat=1")} << QList<int>{1, 1};
    QTest::newRow("newest row only: the strong second row is missed")
        << twice << QStringList{QStringLiteral("EveryNew=0")} << QList<int>{0, 0};
    QTest::newRow("900 km away, within 500 km")
        << QList<QByteArray>{kStrongFar} << QStringList{QStringLiteral("WithinKm=500")} << QList<int>{0};
    QTest::newRow("900 km away, within 500 km or anywhere from M 6")
        << QList<QByteArray>{kStrongFar} << QStringList{QStringLiteral("WithinKm=500"), QStringLiteral("AnywhereFrom=6")}
        << QList<int>{1};
    QTest::newRow("within 500 km, M 6.3 near home")
        << QList<QByteArray>{kStrongSecond} << QStringList{QStringLiteral("WithinKm=500")} << QList<int>{1};
    QTest::newRow("the feed's past at the first refresh, then a late-published event")
        << QList<QByteArray>{kStrongPast, kLatePublished} << QStringList() << QList<int>{0, 1};
}

void RefreshAlertsTest::alertTable()
{
    QFETCH(QList<QByteArray>, pages);
    QFETCH(QStringList, settings);
    QFETCH(QList<int>, alerts);
    AlertRig rig(m_server->base(), AlertedEvents::pathIn(m_dir->path()));
    for (const QString &setting : settings) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        const QHash<QString, AlertSettings::Setting> names{{QStringLiteral("Repeat"), AlertSettings::Repeat},
                                                            {QStringLiteral("EveryNew"), AlertSettings::EveryNew},
                                                            {QStringLiteral("WithinKm"), AlertSettings::WithinKm},
                                                            {QStringLiteral("AnywhereFrom"), AlertSettings::AnywhereFrom}};
        QVERIFY(names.contains(name));
        rig.settings.setText(names.value(name), value);
    }
    QCOMPARE(alertsPerRefresh(rig, pages), alerts);
}

void RefreshAlertsTest::restartKeepsAlertedEvents()
{
    const QString ids = AlertedEvents::pathIn(m_dir->path());
    {
        AlertRig first(m_server->base(), ids);
        QCOMPARE(alertsPerRefresh(first, {kStrongSecond, kStrongSecond, kStrongSecond}), (QList<int>{1, 0, 0}));
        QCOMPARE(first.notifier.calls.size(), 1);
    }
    QVERIFY(QFile::exists(ids));
    // The program starts again with the same feed: the strong event is still listed and later than the start.
    AlertRig second(m_server->base(), ids);
    QCOMPARE(alertsPerRefresh(second, {kStrongSecond}), QList<int>{0});
    QVERIFY(second.notifier.calls.isEmpty());
}

void RefreshAlertsTest::idsFileDamaged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("corrupt") << QByteArray("\xff\xfe\0garbage\tno date\n\t\n%%%\n", 27) << true;
}

void RefreshAlertsTest::idsFileDamaged()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    const QString ids = AlertedEvents::pathIn(m_dir->path());
    if (exists) {
        QFile file(ids);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Treated as empty: the strong event alerts, once.
    AlertRig rig(m_server->base(), ids);
    QCOMPARE(alertsPerRefresh(rig, {kStrongSecond, kStrongSecond}), (QList<int>{1, 0}));
}

void RefreshAlertsTest::notificationAndWindow()
{
    AlertRig rig(m_server->base(), AlertedEvents::pathIn(m_dir->path()));
    QSignalSpy window(rig.alerts.get(), &EventAlerts::alertRaised);
    QCOMPARE(alertsPerRefresh(rig, {kStrongSecond}), QList<int>{1});
    QCOMPARE(rig.notifier.calls.size(), 1);
    const FakeNotifier::Call call = rig.notifier.calls[0];
    QCOMPARE(call.summary, QStringLiteral("M 6.3 \u2014 Near Los Angeles"));
    // The 2007 page names no time zone: its time as written.
    QCOMPARE(call.body, QStringLiteral("2007-07-18 14:24:05\n7 km SW from home"));
    QVERIFY(call.critical); // 6.3 >= 4 + 1
    QCOMPARE(call.page, QUrl(m_server->base() + QStringLiteral("/ev/ci1")));
    QCOMPARE(window.size(), 1);
    const RaisedAlert alert = window[0][0].value<RaisedAlert>();
    QCOMPARE(alert.row.magnitudeText, QStringLiteral("6.3"));
    QCOMPARE(alert.secondLine(), QStringLiteral("Near Los Angeles \u00b7 14:24:05 \u00b7 7 km SW from home"));
    QCOMPARE(alert.row.link, m_server->base() + QStringLiteral("/ev/ci1"));
}

void RefreshAlertsTest::noNotificationService()
{
    AlertRig rig(m_server->base(), AlertedEvents::pathIn(m_dir->path()));
    rig.notifier.setAvailability(DesktopNotifier::Availability::Unavailable);
    // Desktop only: without a service the window stands in, and the status says so once.
    rig.settings.setTicked(AlertSettings::AlertWindow, false);
    QSignalSpy window(rig.alerts.get(), &EventAlerts::alertRaised);
    QSignalSpy notes(rig.alerts.get(), &EventAlerts::statusNote);
    // Two new strong events in the second refresh: one window for the refresh.
    QCOMPARE(alertsPerRefresh(rig, {kStrongSecond, kLatePublished}), (QList<int>{1, 2}));
    QCOMPARE(window.size(), 2);
    QCOMPARE(window[1][0].value<RaisedAlert>().row.place, QStringLiteral("Old one"));
    QCOMPARE(notes.size(), 1);
    QVERIFY(rig.notifier.calls.isEmpty());
}

QTEST_GUILESS_MAIN(RefreshAlertsTest)
#include "tst_refreshalerts.moc"
