#include "RefreshWait.h"
#include "HttpTestServer.h"
#include "FakeHitSink.h"
#include "FakeLinkService.h"
#include "FakeVendor.h"
#include "RefreshFixture.h"
#include "RefreshPlugs.h"
#include "ServiceRecorder.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/alerts/AlarmSweep.h"
#include "gui/alert/AlertPresenter.h"
#include "core/alerts/LatestEvent.h"
#include "core/alerts/QuakeAlert.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "core/refresh/RefreshCycle.h"
#include "platform/NetworkTransfer.h"

#include <QLabel>
#include <QtTest>

// The whole road of one refresh whose newest event is 4.0, a minute after the program started.
class AlertLoopTest : public QObject
{
    Q_OBJECT
private slots:
    void newQuakeRaisesTheAlert();
};

void AlertLoopTest::newQuakeRaisesTheAlert()
{
    HttpTestServer server;
    server.route(RefreshFixture::kLosAngeles, {200, RefreshFixture::kPage});
    server.setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
    QVERIFY(server.start());
    ServerConfig servers = TestModule::pagesServers();
    servers.setBase(QStringLiteral("pasadena"), server.base());
    NetworkTransfer network(5000);
    TestModule tm(&network, servers);
    ProgramParts &m = tm.m();

    // Built as the program builds them.
    QuakeAlert alert(m.clock(), m.startup());
    LatestEvent latest(m.latestEvent(), m.store(), &alert);
    AlarmSweep alarm(m.settings(), tm.tone);
    FakeLinkService links;
    AlertPresenter presenter(WindowServices::alertWindow(m, links, alarm),
                             alert);
    FakeVendor vendor(m.identity(), m.inet(), server.base());
    FakeHitSink hits;
    ServiceRecorder stores;
    RefreshCycle refresh(RefreshPlugs{.eventSink = latest,
                                      .hitSink = hits,
                                      .history = stores,
                                      .eventLog = stores,
                                      .vendor = vendor,
                                      .snapshot = stores}
                             .servicesOf(m, alert));
    refresh.setScanner(&RefreshFixture::scanTestPage);
    m.loadSettings();
    m.settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    m.settings().setTicked(LiveSettings::EnableAlarmSound, true);
    m.settings().set(LiveSettings::AlarmPeriod, QStringLiteral("1"));
    m.identity().setRunCount(3);

    QVERIFY(RefreshWait::refresh(refresh));

    QCOMPARE(m.statusModel().caption(), QStringLiteral("4.0 - Tremorlight - Last Events"));
    QuakeAlertWindow *w = presenter.window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Quake Alert"));
    QCOMPARE(w->magnitudeLabel()->text(), QStringLiteral("4.0"));
    QVERIFY(server.targets().contains(
        (FakeVendor::kControl + QStringLiteral("cmd=setonline&macid=") + m.identity().machineId() + QStringLiteral("&AppVersion=328"))
            .toLatin1()));
    // The siren follows 100 ms later: one sweep of 91 tones.
    QTRY_COMPARE(tm.tone.tones.size(), 91);
}

QTEST_MAIN(AlertLoopTest)
#include "tst_alertloop.moc"
