#include "FakeLinkService.h"
#include "HttpTestServer.h"
#include "OpenBoxes.h"
#include "RefreshFixture.h"
#include "RefreshWait.h"
#include "WindowServices.h"

#include "app/TrayBridge.h"
#include "core/status/LatestEventLine.h"
#include "core/refresh/RefreshCycle.h"
#include "gui/main/MainWindow.h"
#include "gui/tray/TrayIcon.h"
#include "platform/NetworkTransfer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QAction>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

using namespace RefreshFixture;

namespace {
QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::blue);
    return QIcon(pixmap);
}

// The main window, the refresh cycle on a loopback server and the tray icon, tied as the program ties them.
struct TrayFixture
{
    TrayFixture()
    {
        server.route(kLosAngeles, {200, kPage});
        server.setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
        if (!server.start())
            qFatal("no loopback server");
        rig = std::make_unique<RefreshRig>(server.base(), &network);
        main = std::make_unique<MainWindow>(
            WindowServices::mainWindow(rig->m(), *rig->refresh, links, *rig->vendor, rig->recorder), *rig->alert);
        bridge = std::make_unique<TrayBridge>(tray, *rig->refresh, rig->m().latestEvent(), rig->m().statusModel(),
                                              rig->m().clock(), rig->m().store());
        bridge->attach(*main, {[this] { ++shown; }, [this] { ++settings; }, [this] { ++quits; }});
        main->show();
    }
    ProgramParts &m() { return rig->m(); }
    RefreshCycle &refresh() { return *rig->refresh; }
    void advance(int seconds) { rig->tm->clock.time = rig->tm->clock.time.addSecs(seconds); }
    int pageRequests() const { return int(server.targets().count(kLosAngeles)); }
    void choose(TrayIcon::Entry entry) { tray.action(entry)->trigger(); }

    HttpTestServer server;
    NetworkTransfer network{5000};
    std::unique_ptr<RefreshRig> rig;
    TrayIcon tray{programIcon()};
    FakeLinkService links;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<TrayBridge> bridge;
    int shown = 0, settings = 0, quits = 0;
};
} // namespace

// The tray icon as the program wires it (offscreen: the icon is not drawn by a tray host).
class TrayBridgeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void tooltipFollowsTheRefreshes();
    void stoppedServerSaysLastGoodAndWhy();
    void refreshNowLeavesAutoRefreshOff();
    void autoRefreshInStep_data();
    void autoRefreshInStep();
    void menuEntries();
    void closeBoxHidesToTheTray();
    void closeBoxWithoutTrayAsks();
    void liveStateInTooltipAndStatusBar_data();
    void liveStateInTooltipAndStatusBar();
};

void TrayBridgeTest::tooltipFollowsTheRefreshes()
{
    TrayFixture f;
    QCOMPARE(f.tray.toolTip(), QStringLiteral("Tremorlight\nNo events yet\nNot updated yet"));
    QVERIFY(RefreshWait::refresh(f.refresh()));
    QCOMPARE(f.tray.latestMagnitude(), QStringLiteral("4.0"));
    QCOMPARE(f.tray.toolTip(), QStringLiteral("Tremorlight\nM 4.0 \u2014 Los Angeles\nUpdated just now"));
    // Kept current between refreshes.
    f.advance(5 * 60);
    QVERIFY(f.bridge->ageTimer().isActive());
    QMetaObject::invokeMethod(&f.bridge->ageTimer(), "timeout");
    QCOMPARE(f.tray.toolTip(), QStringLiteral("Tremorlight\nM 4.0 \u2014 Los Angeles\nUpdated 5 min ago"));
}

void TrayBridgeTest::stoppedServerSaysLastGoodAndWhy()
{
    TrayFixture f;
    QVERIFY(RefreshWait::refresh(f.refresh()));
    QCOMPARE(f.m().statusModel().status(2), QStringLiteral("Last Refresh: 14:23:05"));
    f.server.stop();
    f.advance(3 * 60);
    QVERIFY(RefreshWait::refresh(f.refresh()));
    // The status bar: when it failed, why, and when the last good refresh was; no promise of a next try while
    // auto refresh is off.
    QCOMPARE(f.m().statusModel().status(2), QStringLiteral("Download failed 14:26:05: connection refused \u2014 auto refresh is off; "
                                             "last good refresh 14:23:05"));
    QCOMPARE(f.tray.toolTip(), QStringLiteral("Tremorlight\nM 4.0 \u2014 Los Angeles\n"
                                              "Last refresh failed: connection refused\nLast good refresh 3 min ago"));
    QCOMPARE(f.refresh().lastFailure(), QStringLiteral("connection refused"));
}

void TrayBridgeTest::refreshNowLeavesAutoRefreshOff()
{
    TrayFixture f;
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
    QSignalSpy ended(&f.refresh(), &RefreshCycle::refreshEnded);
    f.choose(TrayIcon::Entry::RefreshNow);
    QVERIFY(ended.wait(20000));
    QCOMPARE(f.pageRequests(), 1);
    // One refresh, and the timer stays off: the status tells the truth.
    QVERIFY(!f.refresh().timerActive());
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
    // The R key likewise.
    QTest::keyClick(f.main.get(), Qt::Key_R);
    QVERIFY(ended.wait(20000));
    QCOMPARE(f.pageRequests(), 2);
    QVERIFY(!f.refresh().timerActive());
    // No polling follows, however many intervals go by.
    f.refresh().setInterval(1);
    f.m().settings().set(LiveSettings::Refresh, QStringLiteral("0"));
    QTest::qWait(200);
    QCOMPARE(f.pageRequests(), 2);
    QVERIFY(!f.refresh().busy());
}

void TrayBridgeTest::autoRefreshInStep_data()
{
    QTest::addColumn<int>("how"); // 0 the tray's entry, 1 the side bar's first button, 2 the A key
    QTest::newRow("tray entry") << 0;
    QTest::newRow("side bar button") << 1;
    QTest::newRow("A key") << 2;
}

void TrayBridgeTest::autoRefreshInStep()
{
    QFETCH(int, how);
    TrayFixture f;
    QAction *entry = f.tray.action(TrayIcon::Entry::AutoRefresh);
    QAction *button = f.main->findChild<QAction *>(QStringLiteral("autoRefreshAction"));
    const auto toggle = [&] {
        if (how == 0)
            entry->trigger();
        else if (how == 1)
            button->trigger();
        else
            QTest::keyClick(f.main.get(), Qt::Key_A);
    };
    QVERIFY(!entry->isChecked());
    toggle();
    QVERIFY(RefreshWait::ended(f.refresh()));
    QVERIFY(button->isChecked());
    QVERIFY(entry->isChecked());
    QVERIFY(f.refresh().timerActive());
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh On"));
    toggle();
    QVERIFY(!button->isChecked());
    QVERIFY(!entry->isChecked());
    QVERIFY(!f.refresh().timerActive());
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
}

void TrayBridgeTest::menuEntries()
{
    TrayFixture f;
    f.choose(TrayIcon::Entry::ShowLastEvents);
    f.choose(TrayIcon::Entry::Settings);
    f.choose(TrayIcon::Entry::Quit);
    QCOMPARE(f.shown, 1);
    QCOMPARE(f.settings, 1);
    QCOMPARE(f.quits, 1);
}

void TrayBridgeTest::closeBoxHidesToTheTray()
{
    TrayFixture f;
    f.tray.show();
    QVERIFY(f.tray.isShown());
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QSignalSpy hidden(f.bridge.get(), &TrayBridge::hiddenToTray);
    QVERIFY(!f.main->close());
    QVERIFY(!f.main->isVisible());
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(hidden[0][0].toBool(), true);
    QCOMPARE(f.m().store().readSetting(QStringLiteral("TrayTold")), QStringLiteral("1"));
    QCOMPARE(f.rig->tm->exits, 0);
    // Told once: the next time, and in a later run that reads the stored choice, it hides without a word.
    f.main->show();
    QVERIFY(!f.main->close());
    QCOMPARE(hidden[1][0].toBool(), false);
    TrayBridge later(f.tray, f.refresh(), f.m().latestEvent(), f.m().statusModel(), f.m().clock(), f.m().store());
    later.attach(*f.main, {});
    QSignalSpy laterHidden(&later, &TrayBridge::hiddenToTray);
    f.main->show();
    QVERIFY(!f.main->close());
    QCOMPARE(laterHidden.size(), 1);
    QCOMPARE(laterHidden[0][0].toBool(), false);
}

void TrayBridgeTest::closeBoxWithoutTrayAsks()
{
    TrayFixture f;
    QVERIFY(!f.tray.isShown());
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QSignalSpy hidden(f.bridge.get(), &TrayBridge::hiddenToTray);
    QVERIFY(!f.main->close());
    QMessageBox *box = OpenBoxes::only();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Are you sure you want to quit Tremorlight ?"));
    box->button(QMessageBox::No)->click();
    QVERIFY(OpenBoxes::shown().isEmpty());
    QVERIFY(f.main->isVisible());
    QCOMPARE(hidden.size(), 0);
}

void TrayBridgeTest::liveStateInTooltipAndStatusBar_data()
{
    QTest::addColumn<QString>("live");
    QTest::addColumn<bool>("shown");
    QTest::newRow("live") << QStringLiteral("Live") << true;
    QTest::newRow("lost") << QStringLiteral("Not live since 10:42") << true;
    QTest::newRow("off") << QString() << false;
}

void TrayBridgeTest::liveStateInTooltipAndStatusBar()
{
    QFETCH(QString, live);
    QFETCH(bool, shown);
    TrayFixture f;
    f.m().statusModel().setLive(QStringLiteral("Live"));
    f.m().statusModel().setLive(live);
    const QString line = QStringLiteral("\nReal-time events: ") + live;
    QCOMPARE(f.tray.toolTip().endsWith(line), shown);
    QCOMPARE(f.tray.toolTip().contains(QStringLiteral("Real-time events")), shown);
    auto *panel = f.main->findChild<QLabel *>(QStringLiteral("livePanel"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), live);
    QCOMPARE(panel->isVisible(), shown);
}

QTEST_MAIN(TrayBridgeTest)
#include "tst_traybridge.moc"
