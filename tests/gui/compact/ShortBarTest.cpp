#include "FakeEventSink.h"
#include "FakeHitSink.h"
#include "FakeVendor.h"
#include "FakeWindowHub.h"
#include "FakeLinkService.h"
#include "RefreshPlugs.h"
#include "ServiceRecorder.h"
#include "WindowServices.h"
#include "TestModule.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshCycle.h"
#include "gui/Twips.h"
#include "gui/compact/CompactColors.h"
#include "gui/compact/ShortBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class ShortBarTest : public QObject
{
    Q_OBJECT
private slots:
    void tagsAreSpaced_data();
    void tagsAreSpaced();
    void colorize_data();
    void colorize();
    void foldsOnEvery100thTick();
    void storesPlaceOnEveryKey_data();
    void storesPlaceOnEveryKey();
    void autoRefreshSwitch();
    void latestEventLink_data();
    void latestEventLink();
    void tagsOpenTheSelectedEvent();
};

void ShortBarTest::tagsAreSpaced_data()
{
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("time");
    QTest::newRow("short place") << "2.1" << "Cobb" << "12:01:02, Fri 18";
    QTest::newRow("long place") << "4.75" << "105 km ( 65 mi) WNW of Some Very Long Town Name, CA" << "1:00:00, Mon 01";
    QTest::newRow("nothing read yet") << "" << "" << "";
}

void ShortBarTest::tagsAreSpaced()
{
    QFETCH(QString, magnitude);
    QFETCH(QString, place);
    QFETCH(QString, time);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    if (magnitude.isEmpty())
        tm.m().latestEvent().clear();
    else
        tm.m().latestEvent().setLine(magnitude, place, time, QString());
    ShortBar bar(WindowServices::compact(tm.m(), tm.refresh, links), hub);

    QCOMPARE(bar.tag(0)->text(), QStringLiteral("Mag: ") + magnitude);
    QCOMPARE(bar.tag(1)->text(), QStringLiteral("location: ") + place);
    QCOMPARE(bar.tag(2)->text(), QStringLiteral("at: ") + time);
    const int gap = Twips::px(100);
    QCOMPARE(bar.tag(0)->x(), Twips::px(45));
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(bar.tag(i)->x(), bar.tag(i - 1)->x() + bar.tag(i - 1)->width() + gap);
        // Each tag is as wide as its text.
        QCOMPARE(bar.tag(i)->width(), bar.tag(i)->sizeHint().width());
    }
}

void ShortBarTest::colorize_data()
{
    QTest::addColumn<bool>("colorize");
    QTest::addColumn<QList<int>>("colours"); // colour numbers of the three swatches
    QTest::newRow("plain") << false << QList<int>{2, 3, 7};
    QTest::newRow("coloured, time tag keeps its weight") << true << QList<int>{2, 3, 7};
    QTest::newRow("entry 8 is the desktop colour, 16 is black") << true << QList<int>{8, 16, 0};
}

void ShortBarTest::colorize()
{
    QFETCH(bool, colorize);
    QFETCH(QList<int>, colours);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().latestEvent().setLine(QStringLiteral("3.2"), QStringLiteral("Cobb"), QStringLiteral("1:00, Fri 18"), {});
    LiveSettings &s = tm.m().settings();
    for (int i = 0; i < 3; ++i)
        s.set(LiveSettings::Setting(LiveSettings::Color0 + i), QString::number(colours[i]));
    ShortBar bar(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    s.setTicked(LiveSettings::Colorize, colorize);
    bar.layoutShortBar();

    for (int i = 0; i < 3; ++i) {
        const QColor expected = colorize ? CompactColors::tag(colours[i])
                                         : CompactColors::system(CompactColors::InactiveCaptionText);
        QCOMPARE(bar.tag(i)->palette().color(QPalette::WindowText), expected);
        QCOMPARE(bar.tag(i)->font().bold(), colorize && i < 2);
    }
    if (colorize && colours[1] == 16)
        QCOMPARE(bar.tag(1)->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Bold tags are wider, and the spacing follows.
    QCOMPARE(bar.tag(2)->x(), bar.tag(1)->x() + bar.tag(1)->width() + Twips::px(100));
}

void ShortBarTest::foldsOnEvery100thTick()
{
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    ShortBar bar(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    bar.show();
    QVERIFY(!bar.folded());
    QCOMPARE(bar.widthTwips(), 7935);

    for (int i = 0; i < 99; ++i)
        bar.relayoutTick();
    QVERIFY(!bar.folded());
    bar.relayoutTick();
    QVERIFY(bar.folded());
    QVERIFY(bar.menuButton()->isHidden());
    QVERIFY(bar.autoRefreshButton()->isHidden());
    QCOMPARE(bar.widthTwips(), 7215 + 150);
    QCOMPARE(bar.width(), Twips::px(7365));
    QCOMPARE(bar.panel()->palette().color(QPalette::Window), QColor(Qt::black));

    // A pass over the lower part of the panel does nothing; over its top it unfolds.
    QMouseEvent low(QEvent::MouseMove, QPointF(40, 20), bar.panel()->mapToGlobal(QPointF(40, 20)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.panel(), &low);
    QVERIFY(bar.folded());
    QMouseEvent top(QEvent::MouseMove, QPointF(40, 5), bar.panel()->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.panel(), &top);
    QVERIFY(!bar.folded());
    QVERIFY(!bar.menuButton()->isHidden());
    QCOMPARE(bar.widthTwips(), 7935);
    QCOMPARE(bar.panel()->palette().color(QPalette::Window), QColor(0, 90, 245));

    // The menu button restarts the count and does not stay down.
    for (int i = 0; i < 50; ++i)
        bar.relayoutTick();
    QTest::mouseClick(bar.menuButton(), Qt::LeftButton);
    QVERIFY(!bar.menuButton()->isChecked());
    QVERIFY(bar.menu()->isVisible());
    bar.menu()->hide();
    QCOMPARE(bar.collapseTicks(), 0);
    for (int i = 0; i < 99; ++i)
        bar.relayoutTick();
    QVERIFY(!bar.folded());
    bar.relayoutTick();
    QVERIFY(bar.folded());
}

void ShortBarTest::storesPlaceOnEveryKey_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("stored"); // shortTop, shortLeft, shortWidth; empty: nothing stored
    QTest::addColumn<QPoint>("place");       // left, top in twips after the key

    QTest::newRow("no stored place opens at 0,0; a key without action stores")
        << true << int(Qt::Key_F5) << QStringList{" 0", " 0", " 7935"} << QPoint(0, 0);
    QTest::newRow("down") << true << int(Qt::Key_Down) << QStringList{" 50", " 0", " 7935"} << QPoint(0, 50);
    QTest::newRow("narrower") << true << int(Qt::Key_S) << QStringList{" 0", " 0", " 7885"} << QPoint(0, 0);
    QTest::newRow("left edge goes negative") << true << int(Qt::Key_Left) << QStringList{" 0", "-50", " 7935"}
                                              << QPoint(-50, 0);
    QTest::newRow("without Save size and position nothing is stored")
        << false << int(Qt::Key_Right) << QStringList{} << QPoint(100, 300);
}

void ShortBarTest::storesPlaceOnEveryKey()
{
    QFETCH(bool, keep);
    QFETCH(int, key);
    QFETCH(QStringList, stored);
    QFETCH(QPoint, place);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().settings().set(LiveSettings::BarTop, QStringLiteral("300"));
    tm.m().settings().setTicked(LiveSettings::KeepPosition, keep);
    ShortBar bar(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    QTest::keyRelease(&bar, Qt::Key(key));

    const auto &values = tm.settings.values;
    if (stored.isEmpty()) {
        QVERIFY(!values.contains(QStringLiteral("shortTop")));
        QVERIFY(!values.contains(QStringLiteral("shortWidth")));
    } else {
        QCOMPARE(values.value(QStringLiteral("shortTop")), stored[0]);
        QCOMPARE(values.value(QStringLiteral("shortLeft")), stored[1]);
        QCOMPARE(values.value(QStringLiteral("shortWidth")), stored[2]);
    }
    QCOMPARE(QPoint(bar.leftTwips(), bar.topTwips()), place);
    QCOMPARE(bar.pos(), QPoint(Twips::px(place.x()), Twips::px(place.y())));
}

void ShortBarTest::autoRefreshSwitch()
{
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().settings().set(LiveSettings::Refresh, QStringLiteral("70000"));
    // The real refresh cycle, its timer ticking fast; no tick comes near the refresh count.
    FakeEventSink sink;
    FakeHitSink hits;
    ServiceRecorder stores;
    FakeVendor vendor(tm.m().identity(), tm.m().inet());
    RefreshCycle cycle(RefreshPlugs{.eventSink = sink,
                                    .hitSink = hits,
                                    .history = stores,
                                    .eventLog = stores,
                                    .vendor = vendor,
                                    .snapshot = stores}
                           .servicesOf(tm.m(), *tm.alert));
    cycle.setInterval(5);
    QSignalSpy ticks(&cycle, &RefreshCycle::heartbeatChanged);
    QVERIFY(!cycle.timerActive());

    ShortBar bar(WindowServices::compact(tm.m(), cycle, links), hub);
    // Loading switches auto refresh on: the bar's timer, the main window's button and the refresh timer.
    QVERIFY(bar.autoRefresh());
    QVERIFY(bar.relayoutTimerActive());
    QCOMPARE(bar.relayoutInterval(), 65535);
    QVERIFY(bar.onLabel()->isEnabled());
    QCOMPARE(hub.calls, QStringList{QStringLiteral("autoRefresh on")});
    QCOMPARE(hub.activeBar(), 1);
    QVERIFY(cycle.timerActive());
    QVERIFY(ticks.wait(5000));

    QTest::mouseClick(bar.autoRefreshButton(), Qt::LeftButton);
    QVERIFY(!bar.autoRefresh());
    QVERIFY(!bar.relayoutTimerActive());
    QVERIFY(!bar.onLabel()->isEnabled());
    QCOMPARE(hub.calls.last(), QStringLiteral("autoRefresh off"));
    QVERIFY(!cycle.timerActive());

    // Switched on again from off, the refresh timer ticks again.
    QTest::mouseClick(bar.autoRefreshButton(), Qt::LeftButton);
    QVERIFY(bar.autoRefresh());
    QCOMPARE(hub.calls.last(), QStringLiteral("autoRefresh on"));
    QVERIFY(cycle.timerActive());
    ticks.clear();
    QVERIFY(ticks.wait(5000));

    // "Expand" ends the bar's turn; shown again it follows the main window's switch.
    bar.action(QStringLiteral("mnuRecords"))->trigger();
    QCOMPARE(hub.activeBar(), 0);
    QCOMPARE(hub.calls.last(), QStringLiteral("showMainWindow"));
    hub.refreshOn = true;
    bar.show();
    QVERIFY(bar.autoRefresh());
    QVERIFY(bar.relayoutTimerActive());
}

void ShortBarTest::latestEventLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");
    QTest::newRow("page path") << "/recenteqs/Quakes/ci1234.htm" << "http://127.0.0.1:9/recenteqs/Quakes/ci1234.htm";
    QTest::newRow("no path opens nothing") << "ci1234" << "";
}

void ShortBarTest::latestEventLink()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().feed().setFeedRoot(QStringLiteral("http://127.0.0.1:9"));
    tm.m().eventTable().addRow({"2.0", "2026/12/18", "10:00:00", "1", "2", "3", "Cobb", link});
    ShortBar bar(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    QCOMPARE(bar.latestEventLink(), expected);
    bar.action(QStringLiteral("mnuRecentWW"))->trigger();
    QCOMPARE(links.pageLinks, expected.isEmpty() ? QStringList{} : QStringList{expected});
}

void ShortBarTest::tagsOpenTheSelectedEvent()
{
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().statusModel().setGlobalMonitor({QStringLiteral("Mag: 5.1  Where: PERU  Time: 12:00"), QString(), QString()});
    links.infoLink = QStringLiteral("http://127.0.0.1:9/ev1");
    ShortBar bar(WindowServices::compact(tm.m(), tm.refresh, links), hub);

    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), bar.tag(1)->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    tm.m().settings().setTicked(LiveSettings::WorldSnapshot, false);
    QCoreApplication::sendEvent(bar.tag(1), &move);
    QCOMPARE(bar.tag(1)->toolTip(), QStringLiteral("Latest Event/ Click to expand"));
    tm.m().settings().setTicked(LiveSettings::WorldSnapshot, true);
    QCoreApplication::sendEvent(bar.tag(1), &move);
    QCOMPARE(bar.tag(1)->toolTip(), QStringLiteral("World: Mag: 5.1  Where: PERU  Time: 12:00"));

    QTest::mouseClick(bar.tag(2), Qt::LeftButton);
    QCOMPARE(links.pageLinks, QStringList{QStringLiteral("http://127.0.0.1:9/ev1")});
}

QTEST_MAIN(ShortBarTest)
#include "ShortBarTest.moc"
