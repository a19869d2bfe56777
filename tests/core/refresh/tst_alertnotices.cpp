#include "HttpTestServer.h"
#include "PrivateSessionBus.h"
#include "RecordingNotificationServer.h"
#include "RefreshFixture.h"
#include "RefreshWait.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/online/LinkOpener.h"
#include "core/alerts/AlertSettings.h"
#include "platform/DbusDesktopNotifier.h"
#include "platform/NetworkTransfer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace RefreshFixture;

namespace {

constexpr int kLimitMs = 10000;
// A small event newest, an M 6.3 near home second (the program watches from 14:23:04).
const QByteArray kStrongSecond = "1.9|2007/07/18|14:25:23|34.1|-118.2|10.0|Pasadena\n"
                         "6.3|2007/07/18|14:24:05|34.0|-118.3|10.0|Near Los Angeles|/ev/ci1\n";

} // namespace

// The alert after a real refresh reaches a notification service on a session bus of the test's own.
class AlertNoticesTest : public QObject
{
    Q_OBJECT
private slots:
    void notificationFromRefresh();
};

void AlertNoticesTest::notificationFromRefresh()
{
    PrivateSessionBus bus;
    QVERIFY2(bus.start(), qPrintable(bus.why()));
    RecordingNotificationServer server(bus.connect(QStringLiteral("server")));
    QVERIFY(server.registerOnBus());

    HttpTestServer http;
    http.setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
    http.route(kLosAngeles, {200, kStrongSecond});
    QVERIFY(http.start());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    NetworkTransfer network(5000);
    // Only the alert after the page, as the program wires it.
    RefreshRig rig(http.base(), &network, QStringLiteral("pages"), {.firstRowAlert = false});
    rig.m().settings().set(LiveSettings::Alert, QStringLiteral("5"));
    AlertSettings settings(rig.m().store());
    settings.setText(AlertSettings::HomeLatitude, QStringLiteral("34.05"));
    settings.setText(AlertSettings::HomeLongitude, QStringLiteral("-118.25"));
    settings.setTicked(AlertSettings::TimesInUtc, true);
    AlertedEvents alerted(AlertedEvents::pathIn(dir.path()), rig.tm->clock);
    ProgramParts &m = rig.m();
    LinkOpener links(m.linkServices(rig.tm->links));
    DbusDesktopNotifier notifier(bus.connect(QStringLiteral("client")),
                                 {QStringLiteral("Tremorlight"), QStringLiteral("tremorlight"),
                                  QStringLiteral("org.quillmere.Tremorlight")});
    QSignalSpy availability(&notifier, &DesktopNotifier::availabilityChanged);
    notifier.start();
    QVERIFY(!availability.isEmpty() || availability.wait(kLimitMs));
    QCOMPARE(notifier.availability(), DesktopNotifier::Availability::Available);

    EventAlerts alerts(settings, alerted, [&] { return rig.alert->threshold(); },
                       [&] { return rig.alert->referenceTime(); });
    alerts.setNotifier(&notifier, &links);
    connect(rig.refresh.get(), &RefreshCycle::pageScanned, &alerts, [&] {
        alerts.checkPage(rig.m().eventTable(), rig.m().settings(), rig.m().feed(), rig.m().servers());
    });
    QSignalSpy window(&alerts, &EventAlerts::alertRaised);
    QSignalSpy notified(&server, &RecordingNotificationServer::notified);
    QSignalSpy delivered(&notifier, &DbusDesktopNotifier::delivered);

    // Three refreshes of the same feed: one notification.
    for (int i = 0; i < 3; ++i) {
        rig.tm->clock.time = rig.tm->clock.time.addSecs(60);
        QVERIFY(RefreshWait::refresh(*rig.refresh));
    }
    QVERIFY(!server.calls().isEmpty() || notified.wait(kLimitMs));
    QVERIFY(!delivered.isEmpty() || delivered.wait(kLimitMs));
    QCOMPARE(server.calls().size(), 1);
    QCOMPARE(window.size(), 1);
    const RecordingNotificationServer::Call call = server.calls().first();
    QCOMPARE(call.appName, QStringLiteral("Tremorlight"));
    QCOMPARE(call.summary, QStringLiteral("M 6.3 \u2014 Near Los Angeles"));
    // The 2007 page names no time zone: its time as written.
    QCOMPARE(call.body, QStringLiteral("2007-07-18 14:24:05\n7 km SW from home"));
    // 6.3 is at or above the threshold 5 + 1.
    QCOMPARE(call.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(2));
    QVERIFY(call.actions.contains(QStringLiteral("Open event page")));

    // "Open event page" opens the event's own page, not the feed.
    const QString key = call.actions.at(call.actions.indexOf(QStringLiteral("Open event page")) - 1);
    server.invokeAction(call.givenId, key);
    QTRY_COMPARE_WITH_TIMEOUT(rig.tm->links.opened.size(), 1, kLimitMs);
    QCOMPARE(rig.tm->links.opened.first(), QUrl(http.base() + QStringLiteral("/ev/ci1")));
}

QTEST_GUILESS_MAIN(AlertNoticesTest)
#include "tst_alertnotices.moc"
