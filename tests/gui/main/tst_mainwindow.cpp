#include "FakeLinkService.h"
#include "FakeLookups.h"
#include "FakeRefreshControl.h"
#include "ServiceRecorder.h"
#include "FakeVendor.h"
#include "FakeWindowHub.h"
#include "OpenBoxes.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/Zones.h"
#include "gui/main/MainWindowRules.h"
#include "gui/main/MainWindow.h"
#include "core/stores/SortedRows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

namespace {

// One Last Events window over a ProgramParts of its own, with a recording hub and refresh cycle.
// A community service chosen in the servers file: the built-in default names none.
ServerConfig vendorConfigured()
{
    ServerConfig servers = TestModule::pagesServers();
    servers.setBase(QStringLiteral("vendor"), QStringLiteral("http://127.0.0.1:8099"));
    return servers;
}

struct MainFixture
{
    explicit MainFixture(QAbstractItemModel *history = nullptr, const ServerConfig &servers = vendorConfigured())
        : t(nullptr, servers)
    {
        w = std::make_unique<MainWindow>(WindowServices::mainWindow(m(), refresh, links, vendor, snapshot), *t.alert,
                                         &hub, &lookups);
        w->setHistoryList(history);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    ProgramParts &m() { return t.m(); }
    // Toolbar buttons counted from 1, top to bottom.
    QAction *button(int i) const
    {
        const char *names[] = {"autoRefreshAction", "settingsAction", "longTagAction",
                               "shortBarAction",    "squareBarAction", "quitAction"};
        return w->findChild<QAction *>(QLatin1String(names[i - 1]));
    }
    void clickButton(int i)
    {
        auto *bar = w->findChild<QToolBar *>(QStringLiteral("toolBar"));
        QTest::mouseClick(bar->widgetForAction(button(i)), Qt::LeftButton);
    }
    template <class T = QLabel>
    T *child(const QString &name) const
    {
        return w->findChild<T *>(name);
    }
    // 1 the event table, 2 the latest-event line, 3 the history list.
    QTableView *list(int n) const
    {
        const char *names[] = {"eventView", "latestView", "historyView"};
        return child<QTableView>(QLatin1String(names[n - 1]));
    }
    void addEvent(const QStringList &cells) { m().eventTable().addRow(cells); }
    QPoint rowCentre(QTableView *view, int row) const
    {
        return view->visualRect(view->model()->index(row, 0)).center();
    }
    void clickHeader(QTableView *view, int section)
    {
        QHeaderView *h = view->horizontalHeader();
        view->horizontalScrollBar()->setValue(h->sectionPosition(section));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
    }
    QMenu *menu(const char *name) const { return w->findChild<QMenu *>(QLatin1String(name)); }

    TestModule t;
    FakeWindowHub hub;
    FakeRefreshControl refresh;
    FakeVendor vendor;
    FakeLinkService links;
    ServiceRecorder snapshot;
    FakeLookups lookups{t.m().eventTable()};
    std::unique_ptr<MainWindow> w;
};

const QStringList kLosAngelesRow = {QStringLiteral("4.5"),    QStringLiteral("07/18/2007"),
                                    QStringLiteral("12:34:56"), QStringLiteral("34.12"),
                                    QStringLiteral("-118.45"), QStringLiteral("7.2"),
                                    QStringLiteral("5 km N of Here"), QStringLiteral("recenteqs/e1.html")};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void startsLaidOut();
    void autoRefreshButton_data();
    void autoRefreshButton();
    void autoRefreshSwitchOff();
    void updateCheckAsksFirst_data();
    void updateCheckAsksFirst();
    void settingsButtonZoneRule_data();
    void settingsButtonZoneRule();
    void keys_data();
    void keys();
    void aKeySwitchesAutoRefresh_data();
    void aKeySwitchesAutoRefresh();
    void sideBarByTabAndNamed();
    void usersOnlineWithoutAService();
    void quitAsksFirst_data();
    void quitAsksFirst();
    void quitQuestionWaitsInNoLoop_data();
    void quitQuestionWaitsInNoLoop();
    void compactDisplayButtons_data();
    void compactDisplayButtons();
    void hiddenWindowIgnoresKeys();
    void globalLineUnderline();
    void logoReveal_data();
    void logoReveal();
    void resizeSteps_data();
    void resizeSteps();
    void sortingByHeader_data();
    void sortingByHeader();
    void reportsMenuRule_data();
    void reportsMenuRule();
    void leftReleaseShowsPosition_data();
    void leftReleaseShowsPosition();
    void gridLinesStoredAndRestored_data();
    void gridLinesStoredAndRestored();
    void hitMapLinkAndMenu();
    void popupMenus_data();
    void popupMenus();
    void menuCaptions_data();
    void menuCaptions();
    void modelsStayConsistent();
};

void TestMainWindow::startsLaidOut()
{
    MainFixture f;
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Tremorlight - Last Events"));
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
    QCOMPARE(f.child(QStringLiteral("autoRefreshPanel"))->text(), QStringLiteral("Auto Refresh Off"));
    QCOMPARE(f.child(QStringLiteral("lastChangeValue"))->text(), QStringLiteral("N/A"));
    QVERIFY(f.child(QStringLiteral("lastChangeCaption"))->isVisible());
    QVERIFY(!f.child(QStringLiteral("latitudeCaption"))->isVisible());
    QVERIFY(!f.child(QStringLiteral("globalMonitorLine"))->isVisible());
    QVERIFY(!f.child(QStringLiteral("localGraphLink"))->isVisible());
    QVERIFY(!f.child(QStringLiteral("snapshotRetryLink"))->isEnabled());
    QVERIFY(!f.child(QStringLiteral("logo"))->isVisible());
    QVERIFY(f.button(1)->isCheckable() && f.button(2)->isCheckable() && !f.button(3)->isCheckable());
    QCOMPARE(f.t.alert->referenceTime(), f.t.clock.time.addSecs(-1));
    QCOMPARE(f.w->timer1IntervalAtLoad(), 700);
    QCOMPARE(f.list(2)->model()->data(f.list(2)->model()->index(0, 2)).toString(), QStringLiteral("Time Recorded"));
    QVERIFY(f.w->findChild<QTimer *>(QStringLiteral("logoTimer"))->isActive());
    QVERIFY(f.w->findChild<QTimer *>(QStringLiteral("usersOnlineTimer"))->isActive());
    QVERIFY(!f.w->snapshotRetryTimer().isActive());
    // The global line shows once the world snapshot writes it.
    f.m().statusModel().setGlobalMonitor({QStringLiteral("Mag: 5.1  Where: PERU  Time: 12:00"), QStringLiteral("http://x/e"),
                            QStringLiteral("tip")});
    QVERIFY(f.child(QStringLiteral("globalMonitorLine"))->isVisible());
    QCOMPARE(f.child(QStringLiteral("globalMonitorLine"))->text(), QStringLiteral("Mag: 5.1  Where: PERU  Time: 12:00"));
}

void TestMainWindow::autoRefreshButton_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("refreshed");
    QTest::addColumn<bool>("settingsOpened");
    QTest::addColumn<QString>("panel3");

    QTest::newRow("no zone") << QString() << 0 << 0 << false << false << true << "Auto Refresh Off";
    QTest::newRow("zone, empty table") << "Los Angeles" << 0 << 0 << true << true << false << "Auto Refresh On";
    QTest::newRow("zone, rows kept") << "Los Angeles" << 1 << 0 << true << false << false << "Auto Refresh On";
    QTest::newRow("zone, counter armed") << "Los Angeles" << 1 << 3 << true << true << false << "Auto Refresh On";
}

void TestMainWindow::autoRefreshButton()
{
    QFETCH(QString, zone);
    QFETCH(int, rows);
    QFETCH(int, counter);
    QFETCH(bool, pressed);
    QFETCH(bool, refreshed);
    QFETCH(bool, settingsOpened);
    QFETCH(QString, panel3);

    MainFixture f;
    f.m().settings().set(LiveSettings::Area, zone);
    for (int i = 0; i < rows; ++i)
        f.addEvent(kLosAngelesRow);
    f.refresh.setCounter(counter);
    f.clickButton(1);

    QCOMPARE(f.button(1)->isChecked(), pressed);
    QCOMPARE(f.refresh.calls.contains(QStringLiteral("refreshNow")), refreshed);
    QCOMPARE(f.lookups.calls.contains(QStringLiteral("updateAvailable")), refreshed);
    QCOMPARE(f.button(2)->isChecked(), settingsOpened);
    QCOMPARE(f.hub.calls.contains(QStringLiteral("showSettings")), settingsOpened);
    QCOMPARE(f.m().statusModel().status(3), panel3);
    QCOMPARE(f.refresh.active, pressed);
    QCOMPARE(f.button(3)->isEnabled(), pressed);
    if (refreshed) {
        // Laid out for the switch-on until the scanner lays out its own columns.
        QCOMPARE(f.m().eventTable().columnCount(), 13);
        QCOMPARE(f.m().feed().feedUrl(), f.m().servers().base(QStringLiteral("pasadena"))
                                    + QStringLiteral("/recenteqs/Maps/Los_Angeles.html"));
        QCOMPARE(f.child(QStringLiteral("lastChangeValue"))->text(), QStringLiteral("14:23:05  Jul 18"));
    } else {
        QCOMPARE(f.child(QStringLiteral("lastChangeValue"))->text(), QStringLiteral("N/A"));
    }
    if (pressed) {
        QCOMPARE(f.child(QStringLiteral("cityValue"))->text(), zone);
        QCOMPARE(f.child(QStringLiteral("latitudeValue"))->text(), QStringLiteral("N/A"));
        QVERIFY(f.child(QStringLiteral("latitudeCaption"))->isVisible());
        QCOMPARE(f.vendor.queries, 1);
        QCOMPARE(f.child(QStringLiteral("usersOnlineLabel"))->text(), QStringLiteral("Users Online: 12/345"));
    } else {
        QCOMPARE(f.refresh.counter(), 0);
        QCOMPARE(f.vendor.queries, 0);
    }
}

void TestMainWindow::autoRefreshSwitchOff()
{
    MainFixture f;
    f.m().settings().set(LiveSettings::Area, QStringLiteral("Seattle Area"));
    f.addEvent(kLosAngelesRow);
    f.clickButton(1);
    QVERIFY(f.refresh.active);
    f.refresh.setCounter(7);
    f.clickButton(1);
    QVERIFY(!f.button(1)->isChecked());
    QVERIFY(!f.refresh.active);
    QCOMPARE(f.refresh.counter(), 0);
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
    QVERIFY(!f.hub.calls.contains(QStringLiteral("showSettings")));
}

void TestMainWindow::updateCheckAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("OK opens the home page") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel does not") << int(QMessageBox::Cancel) << false;
}

void TestMainWindow::updateCheckAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    MainFixture f;
    f.lookups.newer = true;
    f.m().settings().set(LiveSettings::Area, QStringLiteral("Central US"));
    f.clickButton(1);
    // The box is up, its window the owner, and the downloads after the check have gone on.
    QMessageBox *box = OpenBoxes::only();
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), f.w.get());
    QCOMPARE(box->windowTitle(), QStringLiteral("Software Update"));
    QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(f.vendor.queries, 1);
    QVERIFY(!f.lookups.calls.contains(QStringLiteral("openHomePage")));
    box->button(QMessageBox::StandardButton(answer))->click();
    QCOMPARE(f.lookups.calls.contains(QStringLiteral("openHomePage")), opened);
    QVERIFY(f.refresh.active);
}

void TestMainWindow::settingsButtonZoneRule_data()
{
    QTest::addColumn<bool>("autoRefresh");
    QTest::addColumn<bool>("zoneChanged");
    QTest::addColumn<bool>("refreshed");
    QTest::addColumn<bool>("timerRunning");

    QTest::newRow("on, other zone: refresh at once") << true << true << true << true;
    QTest::newRow("off, other zone: button 1 stays raised") << false << true << false << false;
    QTest::newRow("on, same zone: timer restarts") << true << false << false << true;
    QTest::newRow("off, same zone") << false << false << false << false;
}

void TestMainWindow::settingsButtonZoneRule()
{
    QFETCH(bool, autoRefresh);
    QFETCH(bool, zoneChanged);
    QFETCH(bool, refreshed);
    QFETCH(bool, timerRunning);

    MainFixture f;
    f.m().settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    f.m().feed().setZoneIndex(Zones::indexOf(QStringLiteral("Los Angeles")));
    f.addEvent(kLosAngelesRow);
    if (autoRefresh)
        f.clickButton(1);
    f.refresh.calls.clear();

    f.clickButton(2);
    QVERIFY(f.button(2)->isChecked());
    QCOMPARE(f.hub.calls.last(), QStringLiteral("showSettings"));
    if (zoneChanged)
        f.m().settings().set(LiveSettings::Area, QStringLiteral("Seattle Area"));
    f.clickButton(2);

    QVERIFY(!f.button(2)->isChecked());
    QVERIFY(f.hub.calls.contains(QStringLiteral("hideSettings")));
    QCOMPARE(f.refresh.calls.contains(QStringLiteral("refreshNow")), refreshed);
    QCOMPARE(f.refresh.active, timerRunning);
    QCOMPARE(f.button(1)->isChecked(), autoRefresh);
    QCOMPARE(f.refresh.calls.first(), QStringLiteral("stopTimer"));
    if (zoneChanged && !autoRefresh)
        QCOMPARE(f.refresh.counter(), 0);
}

void TestMainWindow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("heartbeatShown");
    QTest::addColumn<bool>("usersShown");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<int>("userQueries");

    QTest::newRow("F10 shows the heartbeat") << int(Qt::Key_F10) << true << false << 0 << 0;
    QTest::newRow("U shows the users on line") << int(Qt::Key_U) << false << true << 0 << 0;
    QTest::newRow("R refreshes though auto refresh is off") << int(Qt::Key_R) << false << false << 1 << 0;
    QTest::newRow("F asks for the users on line") << int(Qt::Key_F) << false << false << 0 << 1;
    QTest::newRow("any other key") << int(Qt::Key_X) << false << false << 0 << 0;
}

void TestMainWindow::usersOnlineWithoutAService()
{
    MainFixture f(nullptr, TestModule::pagesServers());
    f.list(1)->setFocus();
    QTest::keyClick(f.list(1), Qt::Key_F);
    QCOMPARE(f.vendor.queries, 0);
    QCOMPARE(f.m().statusModel().usersOnline(), QStringLiteral("Users Online: not configured"));
    QCOMPARE(f.child(QStringLiteral("usersOnlineLabel"))->text(), QStringLiteral("Users Online: not configured"));
}

void TestMainWindow::keys()
{
    QFETCH(int, key);
    QFETCH(bool, heartbeatShown);
    QFETCH(bool, usersShown);
    QFETCH(int, refreshes);
    QFETCH(int, userQueries);

    MainFixture f;
    f.m().statusModel().setStatus(1, QStringLiteral("Depth: 5"));
    QSignalSpy panels(&f.m().statusModel(), &StatusModel::statusChanged);
    // Whichever control has the focus.
    f.list(1)->setFocus();
    QTest::keyClick(f.list(1), Qt::Key(key));

    QCOMPARE(f.child(QStringLiteral("heartbeatMark"))->isVisible(), heartbeatShown);
    QCOMPARE(f.child(QStringLiteral("usersOnlineLabel"))->isVisible(), usersShown);
    QCOMPARE(int(f.refresh.calls.count(QStringLiteral("refreshNow"))), refreshes);
    QCOMPARE(f.vendor.queries, userQueries);
    QCOMPARE(f.m().statusModel().status(1), QString());
    if (refreshes)
        QCOMPARE(panels.first().at(1).toString(), QStringLiteral("Refreshing"));
    if (userQueries) {
        QCOMPARE(panels.first().at(1).toString(), QStringLiteral("GET USRS"));
        QCOMPARE(f.m().statusModel().usersOnline(), QStringLiteral("Users Online: 12/345"));
    }
    // A second press toggles back.
    QTest::keyClick(f.w.get(), Qt::Key(key));
    QVERIFY(!f.child(QStringLiteral("heartbeatMark"))->isVisible());
    QVERIFY(!f.child(QStringLiteral("usersOnlineLabel"))->isVisible());
}

void TestMainWindow::aKeySwitchesAutoRefresh_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("on");
    QTest::newRow("zone: switches on, then off") << "Los Angeles" << true;
    QTest::newRow("no zone: stays off, Settings open") << QString() << false;
}

void TestMainWindow::aKeySwitchesAutoRefresh()
{
    QFETCH(QString, zone);
    QFETCH(bool, on);
    MainFixture f;
    f.m().settings().set(LiveSettings::Area, zone);
    QSignalSpy toggled(f.w.get(), &MainWindow::autoRefreshToggled);
    f.list(1)->setFocus();
    QTest::keyClick(f.list(1), Qt::Key_A);
    // As the first side-bar button does.
    QCOMPARE(f.button(1)->isChecked(), on);
    QCOMPARE(f.refresh.active, on);
    QCOMPARE(f.m().statusModel().status(3), on ? QStringLiteral("Auto Refresh On") : QStringLiteral("Auto Refresh Off"));
    QCOMPARE(f.refresh.calls.contains(QStringLiteral("refreshNow")), on);
    QCOMPARE(f.hub.calls.contains(QStringLiteral("showSettings")), !on);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled[0][0].toBool(), on);
    if (!on)
        return;
    QTest::keyClick(f.list(1), Qt::Key_A);
    QVERIFY(!f.button(1)->isChecked());
    QVERIFY(!f.refresh.active);
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
}

void TestMainWindow::sideBarByTabAndNamed()
{
    MainFixture f;
    f.m().settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    f.addEvent(kLosAngelesRow);
    // Switched on, so that the compact displays' buttons are enabled too.
    f.clickButton(1);
    f.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    auto *bar = f.w->findChild<QToolBar *>(QStringLiteral("toolBar"));
    const QStringList names{"Auto Refresh", "Settings", "Long Tag", "Short Bar", "Square Bar", "Quit"};
    QSet<QWidget *> wanted;
    for (int i = 1; i <= 6; ++i) {
        QWidget *w = bar->widgetForAction(f.button(i));
        QVERIFY(w);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), names[i - 1]);
        wanted.insert(w);
    }
    // Tab goes round the window's controls and reaches every button.
    f.list(1)->setFocus();
    QSet<QWidget *> reached;
    for (int i = 0; i < 40 && reached != wanted; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (wanted.contains(QApplication::focusWidget()))
            reached.insert(QApplication::focusWidget());
    }
    QCOMPARE(reached.size(), 6);
}

void TestMainWindow::quitAsksFirst_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("exits");
    QTest::newRow("Escape, Yes quits") << false << int(QMessageBox::Yes) << 1;
    QTest::newRow("Escape, No changes nothing") << false << int(QMessageBox::No) << 0;
    QTest::newRow("close box, Yes quits") << true << int(QMessageBox::Yes) << 1;
    QTest::newRow("close box, No keeps the window") << true << int(QMessageBox::No) << 0;
}

void TestMainWindow::quitAsksFirst()
{
    QFETCH(bool, closeBox);
    QFETCH(int, answer);
    QFETCH(int, exits);
    MainFixture f;
    f.m().statusModel().setStatus(1, QStringLiteral("Refreshing"));
    if (closeBox)
        QVERIFY(!f.w->close());
    else
        QTest::keyClick(f.w.get(), Qt::Key_Escape);
    // The question is left open as the key or the close returns; nothing is decided yet.
    const QPointer<QMessageBox> box = OpenBoxes::only();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Tremorlight - Quit"));
    QCOMPARE(box->text(), QStringLiteral("Are you sure you want to quit Tremorlight ?"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::No));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QCOMPARE(f.t.exits, 0);
    box->button(QMessageBox::StandardButton(answer))->click();
    QCOMPARE(f.t.exits, exits);
    QTRY_VERIFY_WITH_TIMEOUT(!box, 5000);
    // Only quitProgram hides the windows; a No leaves this one where it was, its timers running.
    QVERIFY(f.w->isVisible());
    QVERIFY(f.w->findChild<QTimer *>(QStringLiteral("usersOnlineTimer"))->isActive());
    if (!closeBox)
        QCOMPARE(f.m().statusModel().status(1), QString());
    // Button 6 quits without asking.
    f.clickButton(6);
    QCOMPARE(f.t.exits, exits + 1);
}

void TestMainWindow::quitQuestionWaitsInNoLoop_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Escape") << false;
    QTest::newRow("close box") << true;
}

void TestMainWindow::quitQuestionWaitsInNoLoop()
{
    QFETCH(bool, closeBox);
    MainFixture f;
    // A timer due at once fires inside the caller's stack only when the question runs a loop of its own.
    bool inCaller = true;
    bool firedInCaller = false;
    bool fired = false;
    QTimer::singleShot(0, f.w.get(), [&] {
        fired = true;
        firedInCaller = inCaller;
    });
    if (closeBox)
        QVERIFY(!f.w->close());
    else
        QTest::keyClick(f.w.get(), Qt::Key_Escape);
    inCaller = false;
    QVERIFY(!fired);
    QMessageBox *box = OpenBoxes::only();
    QVERIFY(box);
    // The program's own loop runs on while the question is up.
    QTRY_VERIFY_WITH_TIMEOUT(fired, 5000);
    QVERIFY(!firedInCaller);
    QVERIFY(box->isVisible());
    QCOMPARE(f.t.exits, 0);
    // Escape on the box answers No.
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(f.t.exits, 0);
    QVERIFY(OpenBoxes::shown().isEmpty());
    QVERIFY(f.w->isVisible());
}

void TestMainWindow::compactDisplayButtons_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("activeBar");
    QTest::addColumn<QString>("lastCall");
    QTest::newRow("long tag") << QList<int>{3} << 2 << "showLongTag";
    QTest::newRow("short bar") << QList<int>{4} << 1 << "showShortBar";
    QTest::newRow("square bar after long tag keeps 2") << QList<int>{3, 5} << 2 << "showSquareBar";
}

void TestMainWindow::compactDisplayButtons()
{
    QFETCH(QList<int>, buttons);
    QFETCH(int, activeBar);
    QFETCH(QString, lastCall);
    MainFixture f;
    f.m().settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    f.addEvent(kLosAngelesRow);
    QVERIFY(!f.button(3)->isEnabled());
    f.clickButton(1);
    for (int b : buttons) {
        f.w->show();
        f.clickButton(b);
        QVERIFY(!f.w->isVisible());
    }
    QCOMPARE(f.hub.activeBar(), activeBar);
    QCOMPARE(f.hub.calls.last(), lastCall);
}

void TestMainWindow::hiddenWindowIgnoresKeys()
{
    MainFixture f;
    // Hidden while a compact display stands in for it.
    f.w->hide();
    QVERIFY(!f.w->isVisible());
    QVERIFY(f.w->findChild<QTimer *>(QStringLiteral("usersOnlineTimer"))->isActive());
    QCOMPARE(f.t.exits, 0);
    // Keys no longer reach a hidden window.
    QTest::keyClick(f.w.get(), Qt::Key_R);
    QVERIFY(f.refresh.calls.isEmpty());
}

void TestMainWindow::globalLineUnderline()
{
    MainFixture f;
    f.m().statusModel().setGlobalMonitor({QStringLiteral("Mag: 5.1  Where: PERU  Time: 12:00"), QString(), QString()});
    auto *line = f.child(QStringLiteral("globalMonitorLine"));
    const auto moveOver = [](QWidget *w, const QPoint &p) {
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    moveOver(line, QPoint(5, 5));
    QVERIFY(line->font().underline());
    moveOver(f.w->centralWidget(), QPoint(300, 100));
    QVERIFY(!line->font().underline());
}

void TestMainWindow::logoReveal_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("revealed");
    // Pixels times 15 are client twips: x 448 is 6720, y 126 is 1890.
    QTest::newRow("inside") << QPoint(500, 100) << true;
    QTest::newRow("on the left edge") << QPoint(448, 100) << false;
    QTest::newRow("on the bottom edge") << QPoint(500, 126) << false;
    QTest::newRow("just above the bottom edge") << QPoint(500, 125) << true;
    QTest::newRow("outside") << QPoint(300, 100) << false;
}

void TestMainWindow::logoReveal()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, revealed);
    MainFixture f;
    auto *timer2 = f.w->findChild<QTimer *>(QStringLiteral("logoTimer"));
    timer2->stop();
    QMouseEvent move(QEvent::MouseMove, pointer, f.w->mapToGlobal(pointer), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.w->centralWidget(), &move);
    QCOMPARE(f.child(QStringLiteral("logo"))->isVisible(), revealed);
    QCOMPARE(timer2->isActive(), revealed);
    if (revealed) {
        // The tick hides the logo and stops the timer.
        timer2->start(1);
        QTRY_VERIFY(!f.child(QStringLiteral("logo"))->isVisible());
        QVERIFY(!timer2->isActive());
    }
}

void TestMainWindow::resizeSteps_data()
{
    // A change of the window's size from its starting size.
    QTest::addColumn<QSize>("change");
    QTest::newRow("larger") << QSize(167, 140);
    QTest::newRow("wider only") << QSize(120, 0);
    QTest::newRow("narrower and lower") << QSize(-40, -60);
}

void TestMainWindow::resizeSteps()
{
    QFETCH(QSize, change);
    MainFixture f;
    f.w->resize(733, 560);
    const auto geometryOf = [&f] {
        QMap<QString, QRect> places;
        for (const char *name : {"historyFrame", "sideBar", "currentMapFrame", "lastActivityFrame"})
            places.insert(QLatin1String(name), f.child<QWidget>(QLatin1String(name))->geometry());
        places.insert(QStringLiteral("eventView"), f.list(1)->geometry());
        places.insert(QStringLiteral("latestView"), f.list(2)->geometry());
        places.insert(QStringLiteral("historyView"), f.list(3)->geometry());
        return places;
    };
    const QMap<QString, QRect> before = geometryOf();
    f.w->resize(f.w->size() + change);
    QCOMPARE(f.w->size(), QSize(733, 560) + change);
    const QMap<QString, QRect> after = geometryOf();
    // The tops and left edges never move.
    for (auto it = before.begin(); it != before.end(); ++it)
        QCOMPARE(after[it.key()].topLeft(), it->topLeft());
    // The history frame, the lists and the top strips follow the width.
    for (const char *name : {"historyFrame", "eventView", "historyView", "currentMapFrame", "lastActivityFrame",
                             "latestView"})
        QCOMPARE(after[QLatin1String(name)].width(), before[QLatin1String(name)].width() + change.width());
    // The history frame, the side bar and the history list follow the height; the event table keeps its own.
    for (const char *name : {"historyFrame", "sideBar", "historyView"})
        QCOMPARE(after[QLatin1String(name)].height(), before[QLatin1String(name)].height() + change.height());
    QCOMPARE(after[QStringLiteral("eventView")].height(), before[QStringLiteral("eventView")].height());
    QCOMPARE(after[QStringLiteral("latestView")].height(), before[QStringLiteral("latestView")].height());
    // The logo follows the right edge: 800 twips from it, counting the window's frame.
    QCOMPARE(f.child(QStringLiteral("logo"))->x(), qRound((f.w->frameGeometry().width() * 15 - 3930 - 800) / 15.0));
}

void TestMainWindow::sortingByHeader_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("firstMagnitude");

    // Rows: magnitudes 10, 9, 2.5; first "Distance" 3, 1, 2; second "Distance" 1, 2, 3.
    QTest::newRow("second Distance sorts by the first") << 1 << QList<int>{8} << 6 << int(Qt::DescendingOrder) << "10";
    QTest::newRow("first Distance") << 1 << QList<int>{6} << 6 << int(Qt::DescendingOrder) << "10";
    QTest::newRow("order flips across columns") << 1 << QList<int>{6, 0} << 0 << int(Qt::AscendingOrder) << "10";
    QTest::newRow("text comparison, descending") << 1 << QList<int>{6, 0, 0} << 0 << int(Qt::DescendingOrder) << "9";
    QTest::newRow("history list sorts the same way") << 3 << QList<int>{0, 0} << 0 << int(Qt::AscendingOrder) << "10";
}

void TestMainWindow::sortingByHeader()
{
    QFETCH(int, list);
    QFETCH(QList<int>, clicks);
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(QString, firstMagnitude);

    QStandardItemModel history(0, 9);
    const QStringList magnitudes = {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("2.5")};
    for (const QString &mag : magnitudes)
        history.appendRow({new QStandardItem(mag)});
    MainFixture f(&history);
    f.m().eventTable().setEventColumns(EventTable::StartLayout);
    const char *first[3] = {"3", "1", "2"};
    const char *second[3] = {"1", "2", "3"};
    for (int r = 0; r < 3; ++r) {
        QStringList cells(13);
        cells[0] = magnitudes[r];
        cells[6] = QLatin1String(first[r]);
        cells[8] = QLatin1String(second[r]);
        f.addEvent(cells);
    }
    QTableView *view = f.list(list);
    for (int section : clicks)
        f.clickHeader(view, section);

    auto *sorted = qobject_cast<SortedRows *>(view->model());
    QCOMPARE(sorted->sortColumn(), sortColumn);
    QCOMPARE(int(sorted->sortOrder()), order);
    QCOMPARE(sorted->index(0, 0).data().toString(), firstMagnitude);
    QCOMPARE(f.w->clickedList(), list);
}

void TestMainWindow::reportsMenuRule_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<bool>("offered");

    QTest::newRow("exactly 3") << 1 << "3" << true;
    QTest::newRow("2.9") << 1 << "2.9" << false;
    QTest::newRow("not a number") << 1 << "n/a" << false;
    QTest::newRow("history list, never") << 3 << "5" << false;
}

void TestMainWindow::reportsMenuRule()
{
    QFETCH(int, list);
    QFETCH(QString, magnitude);
    QFETCH(bool, offered);

    QStandardItemModel history(0, 9);
    history.appendRow({new QStandardItem(magnitude)});
    MainFixture f(&history);
    QStringList row = kLosAngelesRow;
    row[0] = magnitude;
    f.addEvent(row);
    QTableView *view = f.list(list);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, f.rowCentre(view, 0));

    QMenu *menu = f.menu("eventMenu");
    QVERIFY(menu->isVisible());
    QCOMPARE(f.w->clickedList(), list);
    QCOMPARE(f.w->findChild<QAction *>(QStringLiteral("submitReportAction"))->isEnabled(), offered);
    QCOMPARE(f.w->findChild<QAction *>(QStringLiteral("viewReportsAction"))->isEnabled(), offered);
    // The map query works on the list clicked last.
    f.w->findChild<QAction *>(QStringLiteral("mapQueryAction"))->trigger();
    QCOMPARE(f.lookups.calls.last(), QStringLiteral("openMapQuery %1 0 0").arg(list));
    menu->hide();
}

void TestMainWindow::leftReleaseShowsPosition_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("panel1");
    QTest::addColumn<QString>("panel2");
    QTest::addColumn<QString>("eventKey");

    QTest::newRow("quake list row") << "Los Angeles" << "Depth: 7.2" << "latitude: 34.12    longitude: -118.45"
                                    << "4.5-07:18:2007-12:34:56-34.12--118.45";
    // The fake page read fills latitude, longitude and depth in.
    QTest::newRow("Alaska row reads its page") << "All Alaska" << "Depth: 33.1"
                                               << "latitude: 61.234    longitude: -150.5"
                                               << "2.5 Ml-2007:07:18 12:00:00-10 km W of There-http:::127.0.0.1:e1-61.234";
}

void TestMainWindow::leftReleaseShowsPosition()
{
    QFETCH(QString, zone);
    QFETCH(QString, panel1);
    QFETCH(QString, panel2);
    QFETCH(QString, eventKey);

    MainFixture f;
    f.m().settings().set(LiveSettings::Area, zone);
    if (zone == QLatin1String("All Alaska")) {
        f.m().eventTable().setEventColumns(EventTable::RegionLayout);
        f.addEvent({QStringLiteral("2.5 Ml"), QStringLiteral("2007/07/18 12:00:00"),
                    QStringLiteral("10 km W of There"), QStringLiteral("http://127.0.0.1/e1")});
    } else {
        f.addEvent(kLosAngelesRow);
    }
    f.addEvent(kLosAngelesRow);
    QTest::mouseClick(f.list(1)->viewport(), Qt::LeftButton, {}, f.rowCentre(f.list(1), 0));

    QCOMPARE(f.w->clickedList(), 1);
    QCOMPARE(f.m().statusModel().status(1), panel1);
    QCOMPARE(f.m().statusModel().status(2), panel2);
    QCOMPARE(f.w->selectedEventKey(), eventKey);
    QCOMPARE(f.lookups.calls.contains(QStringLiteral("readEventPage 0")), zone == QLatin1String("All Alaska"));
}

void TestMainWindow::gridLinesStoredAndRestored_data()
{
    QTest::addColumn<bool>("startWithGrid");
    QTest::newRow("switched on") << false;
    QTest::newRow("switched off") << true;
}

void TestMainWindow::gridLinesStoredAndRestored()
{
    QFETCH(bool, startWithGrid);
    TestModule t;
    t.settings.values[QStringLiteral("Grid")] = startWithGrid ? QStringLiteral("1") : QStringLiteral("0");
    FakeWindowHub hub;
    FakeLinkService links;
    FakeVendor vendor;
    ServiceRecorder snapshot;
    std::unique_ptr<MainWindow> w;
    QObject::connect(&t.m().startup(), &StartupLoad::mainWindowNeeded, &t.m(), [&](bool grid) {
        w = std::make_unique<MainWindow>(WindowServices::mainWindow(t.m(), t.refresh, links, vendor, snapshot),
                                         *t.alert, &hub);
        w->setGridLines(grid);
    });
    t.m().loadSettings();
    QVERIFY(w);
    auto *grid = w->findChild<QAction *>(QStringLiteral("gridLinesAction"));
    QCOMPARE(grid->isChecked(), startWithGrid);
    QCOMPARE(w->findChild<QTableView *>(QStringLiteral("eventView"))->showGrid(), startWithGrid);

    grid->trigger();
    QCOMPARE(grid->isChecked(), !startWithGrid);
    QCOMPARE(w->findChild<QTableView *>(QStringLiteral("eventView"))->showGrid(), !startWithGrid);
    QCOMPARE(w->findChild<QTableView *>(QStringLiteral("historyView"))->showGrid(), !startWithGrid);
    QCOMPARE(t.settings.values.value(QStringLiteral("Grid")),
             startWithGrid ? QStringLiteral("0") : QStringLiteral("1"));
}

void TestMainWindow::hitMapLinkAndMenu()
{
    MainFixture f;
    auto *hitMap = f.w->findChild<QAction *>(QStringLiteral("hitMapAction"));
    auto *link = f.child(QStringLiteral("hitMapLink"));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(hitMap->isChecked());
    QCOMPARE(f.hub.calls, QStringList{QStringLiteral("showHitMap")});
    // Choosing the menu item changes nothing.
    hitMap->trigger();
    QVERIFY(hitMap->isChecked());
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(!hitMap->isChecked());
    QCOMPARE(f.hub.calls, (QStringList{QStringLiteral("showHitMap"), QStringLiteral("showHitMap"),
                                       QStringLiteral("hideHitMap")}));
}

void TestMainWindow::popupMenus_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("menu");
    QTest::newRow("F1") << "F1" << "helpMenu";
    QTest::newRow("help icon, any button") << "helpIcon" << "helpMenu";
    QTest::newRow("global line, right button") << "globalMonitorLine" << "globalMenu";
}

void TestMainWindow::popupMenus()
{
    QFETCH(QString, how);
    QFETCH(QString, menu);
    MainFixture f;
    f.m().statusModel().setGlobalMonitor({QStringLiteral("Mag: 5.1  Where: PERU  Time: 12:00"), QString(), QString()});
    if (how == QLatin1String("F1"))
        QTest::keyClick(f.w.get(), Qt::Key_F1);
    else
        QTest::mouseClick(f.child(how), how == QLatin1String("globalMonitorLine") ? Qt::RightButton : Qt::MiddleButton);
    auto *popup = f.w->findChild<QMenu *>(menu);
    QVERIFY(popup->isVisible());
    popup->hide();
    // A left click on the global line opens nothing.
    QTest::mouseClick(f.child(QStringLiteral("globalMonitorLine")), Qt::LeftButton);
    QVERIFY(!f.w->findChild<QMenu *>(QStringLiteral("globalMenu"))->isVisible());
}

void TestMainWindow::menuCaptions_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("event menu") << "eventMenu"
                                << QStringList{"Open in Google Maps", "More Info", "Submit Report", "View Reports",
                                               "", "Grid lines"};
    QTest::newRow("global menu") << "globalMenu"
                                 << QStringList{"More Info", "Hit Map", "Consult Wiki", "Wiki through Google"};
    QTest::newRow("help menu") << "helpMenu" << QStringList{"Web Home", "Help Document"};
}

void TestMainWindow::menuCaptions()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, captions);
    MainFixture f;
    QMenu *popup = f.w->findChild<QMenu *>(menu);
    QStringList shown;
    for (QAction *a : popup->actions())
        shown << a->text();
    QCOMPARE(shown, captions);
    // The help document and the global line's page go out through the link service.
    f.m().statusModel().setGlobalMonitor({QStringLiteral("Mag: 5"), QStringLiteral("http://127.0.0.1/e"), QString()});
    f.w->findChild<QAction *>(QStringLiteral("helpDocumentAction"))->trigger();
    f.w->findChild<QAction *>(QStringLiteral("globalInfoAction"))->trigger();
    QCOMPARE(f.links.opened, QStringList{f.m().folders().helpPath()});
    QCOMPARE(f.links.pageLinks, QStringList{QStringLiteral("http://127.0.0.1/e")});
}

void TestMainWindow::modelsStayConsistent()
{
    MainFixture f;
    EventTable &table = f.m().eventTable();
    QAbstractItemModelTester tableTester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester lineTester(&f.m().latestEvent(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sortedTester(f.list(1)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    table.setEventColumns(EventTable::StartLayout);
    table.setEventColumns(EventTable::RegionLayout);
    table.addRow({QStringLiteral("2.5"), QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("http://e")});
    table.setCell(0, 6, QStringLiteral("12"));
    table.setCell(3, 6, QStringLiteral("ignored"));
    f.clickHeader(f.list(1), 0);
    table.setEventColumns(EventTable::ListLayout);
    for (int i = 0; i < 5; ++i)
        table.addRow(kLosAngelesRow);
    table.setColumnWidth(1, 5000);
    f.m().latestEvent().setLine(QStringLiteral("4.5"), QStringLiteral("Here"), QStringLiteral("12:00, Wed 18"),
                                QStringLiteral("tip"));
    f.m().latestEvent().clear();
    f.m().latestEvent().setLine(QStringLiteral("3"), QStringLiteral("There"), QStringLiteral("1:00"), QString());
    table.clearRows();
    QCOMPARE(f.list(1)->columnWidth(1), 333);

    // The history list's view: rows arriving while it is sorted, and a history store handing its list over.
    QAbstractItemModelTester historyTester(f.list(3)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStandardItemModel history(0, 9);
    f.w->setHistoryList(&history);
    f.clickHeader(f.list(3), 0);
    for (const char *mag : {"2.1", "4.4", "1.0"})
        history.appendRow({new QStandardItem(QLatin1String(mag)), new QStandardItem(QStringLiteral("d"))});
    QCOMPARE(f.list(3)->model()->index(0, 0).data().toString(), QStringLiteral("4.4"));
    history.removeRows(0, 2);
    QCOMPARE(f.list(3)->model()->rowCount(), 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
