#include "RefreshWait.h"
#include "HttpTestServer.h"
#include "FakeHitSink.h"
#include "FakeLinkService.h"
#include "FakeVendor.h"
#include "RefreshPlugs.h"
#include "ServiceRecorder.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/alerts/AlarmSweep.h"
#include "gui/alert/AlertPresenter.h"
#include "core/alerts/LatestEvent.h"
#include "core/alerts/QuakeAlert.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/ScanContext.h"
#include "platform/NetworkTransfer.h"

#include <QLabel>
#include <QtTest>

namespace {

// Lines of "|"-separated fields 1..7, as the real scanners hand them on.
bool scanLines(Zones::Format, QStringView page, ScanContext &context)
{
    context.table->setEventColumns(EventTable::ListLayout);
    for (const QString &line : page.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        EventFields fields;
        const QStringList parts = line.split(QLatin1Char('|'));
        for (int i = 0; i < parts.size(); ++i)
            fields.set(i + 1, parts[i]);
        context.table->addStandardRow(fields);
        if (context.table->rows() == 1)
            context.sink->showLatestEvent(fields);
        context.sink->updateStrongestEvent(fields);
    }
    return true;
}

} // namespace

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
    server.route("/recenteqs/Maps/Los_Angeles.html",
                 {200, "4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|Los Angeles\n"
                       "2.1|2007/07/18|13:00:00|34.0|-118.0|5.0|Malibu\n"});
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
    refresh.setScanner(&scanLines);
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
