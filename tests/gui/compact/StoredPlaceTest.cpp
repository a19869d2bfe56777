#include "FakeWindowHub.h"
#include "FakeLinkService.h"
#include "TestModule.h"
#include "WindowServices.h"
#include "gui/ScreenPlace.h"
#include "gui/compact/ShortBar.h"
#include "gui/compact/SquareBar.h"
#include "gui/compact/LongTag.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <memory>

using Stored = QMap<QString, QString>;
Q_DECLARE_METATYPE(Stored)

class StoredPlaceTest : public QObject
{
    Q_OBJECT
private slots:
    void within_data();
    void within();
    void storedPlaceIsPutOnTheScreen_data();
    void storedPlaceIsPutOnTheScreen();
};

void StoredPlaceTest::within_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("place");
    // Two screens side by side, the right one lower and with a panel along its top.
    QTest::newRow("inside the left screen: kept") << QRect(100, 200, 300, 30) << QPoint(100, 200);
    QTest::newRow("inside the right screen: kept") << QRect(2000, 300, 300, 30) << QPoint(2000, 300);
    QTest::newRow("below the left screen") << QRect(100, 3000, 300, 30) << QPoint(100, 1050);
    QTest::newRow("far left and far up") << QRect(-66666, -66666, 300, 30) << QPoint(0, 0);
    QTest::newRow("far right: the right screen") << QRect(66666, 500, 300, 30) << QPoint(3620, 500);
    QTest::newRow("across both: the one it overlaps most") << QRect(1800, 400, 300, 30) << QPoint(1920, 400);
    QTest::newRow("under the right screen's panel") << QRect(2500, 90, 300, 30) << QPoint(2500, 140);
    QTest::newRow("wider than the screen: its left edge") << QRect(-50, 100, 4000, 30) << QPoint(0, 100);
}

void StoredPlaceTest::within()
{
    QFETCH(QRect, window);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 140, 2000, 1060)};
    QTEST(ScreenPlace::within(window, screens), "place");
    QCOMPARE(ScreenPlace::within(window, {}), window.topLeft());
}

void StoredPlaceTest::storedPlaceIsPutOnTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QPoint>("kept"); // the place in pixels when the stored one is on the screen; (-1, -1) else

    const QPoint off(-1, -1);
    const QString keep = QStringLiteral("KeepPosition");
    QTest::newRow("short bar, shortTop 1e308") << "short bar" << Stored{{keep, "1"}, {"shortTop", "1e308"}} << off;
    QTest::newRow("short bar, shortLeft -1e308") << "short bar" << Stored{{keep, "1"}, {"shortLeft", "-1e308"}}
                                                 << off;
    QTest::newRow("short bar, a second screen that is gone")
        << "short bar" << Stored{{keep, "1"}, {"shortTop", " 1500"}, {"shortLeft", " 45000"}} << off;
    QTest::newRow("short bar, Bar Top 99999999999") << "short bar" << Stored{{"BarTop", "99999999999"}} << off;
    QTest::newRow("short bar, on the screen") << "short bar"
                                              << Stored{{keep, "1"}, {"shortTop", " 1500"}, {"shortLeft", " 3000"}}
                                              << QPoint(200, 100);
    QTest::newRow("long tag, longTop 1e308") << "long tag" << Stored{{keep, "1"}, {"longTop", "1e308"}} << off;
    QTest::newRow("long tag, longTop 458745") << "long tag" << Stored{{keep, "1"}, {"longTop", " 458745"}} << off;
    QTest::newRow("long tag, on the screen") << "long tag" << Stored{{keep, "1"}, {"longTop", " 3000"}}
                                             << QPoint(0, 200);
    QTest::newRow("square bar, BarSqTop 1e308") << "square bar" << Stored{{"BarSqTop", "1e308"}} << off;
    QTest::newRow("square bar, BarSqLeft 99999999999") << "square bar" << Stored{{"BarSqLeft", "99999999999"}}
                                                        << off;
    QTest::newRow("square bar, a second screen that is gone") << "square bar"
                                                              << Stored{{"BarSqTop", "1500"}, {"BarSqLeft", "45000"}}
                                                              << off;
    QTest::newRow("square bar, on the screen") << "square bar" << Stored{{"BarSqTop", "1500"}, {"BarSqLeft", "600"}}
                                               << QPoint(40, 100);
}

void StoredPlaceTest::storedPlaceIsPutOnTheScreen()
{
    QFETCH(QString, window);
    QFETCH(Stored, stored);
    QFETCH(QPoint, kept);
    TestModule tm;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        tm.settings.values.insert(it.key(), it.value());
    tm.m().loadSettings();
    FakeWindowHub hub;
    FakeLinkService links;
    const CompactDisplay::Services services = WindowServices::compact(tm.m(), tm.refresh, links);
    std::unique_ptr<QWidget> w;
    if (window == QLatin1String("short bar"))
        w = std::make_unique<ShortBar>(services, hub);
    else if (window == QLatin1String("long tag"))
        w = std::make_unique<LongTag>(services, hub);
    else
        w = std::make_unique<SquareBar>(services, hub);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(w->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(w->x())
                                                            .arg(w->y())
                                                            .arg(w->width())
                                                            .arg(w->height())));
    if (kept != QPoint(-1, -1))
        QCOMPARE(w->pos(), kept);
}

QTEST_MAIN(StoredPlaceTest)
#include "StoredPlaceTest.moc"
