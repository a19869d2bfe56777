#include "FakeAlarm.h"
#include "FakeLinkService.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "gui/alert/AlertPresenter.h"
#include "core/alerts/QuakeAlert.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "core/feeds/EventFields.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

namespace {

// An event of magnitude 4.0, above the threshold of 3.5 that the fixture sets, so that it raises
// an alert.
EventFields qualifying()
{
    EventFields f;
    const QStringList v{"4.0", "2007/07/18", "14:24:05", "34.1", "-118.2", "10.0", "Los Angeles"};
    for (int i = 0; i < v.size(); ++i)
        f.set(i + 1, v[i]);
    return f;
}

struct Fixture
{
    Fixture() : alert(tm.m().clock(), tm.m().startup()), presenter(windowServices(), alert)
    {
        alert.setThreshold(3.5f);
        alert.resetReferenceTime();
        tm.m().settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    }
    QuakeAlertWindow::Services windowServices() { return WindowServices::alertWindow(tm.m(), links, alarm); }
    TestModule tm;
    FakeAlarm alarm;
    FakeLinkService links;
    QuakeAlert alert;
    AlertPresenter presenter;
};

// Every place the window is moved to during a shake, its frame included.
struct PlaceRecorder : QObject
{
    explicit PlaceRecorder(QWidget *window) : window(window) { window->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt has already given the window its new place when the Move event arrives, so
        // frameGeometry() is the place moved to. Returning false lets the window handle the event
        // as usual.
        if (watched == window && event->type() == QEvent::Move)
            frames << window->frameGeometry();
        return false;
    }
    QWidget *window;
    QList<QRect> frames;
};

QRect screenArea(const QWidget &w)
{
    return w.screen()->availableGeometry();
}

} // namespace

class AlertWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void raisedAlertShowsTheWindow();
    void shakeStaysWithinItsMoves();
    void shakesEndWhereTheyBegan();
    void alertDuringShake_data();
    void alertDuringShake();
    void shakeKeepsTheWindowOnItsScreen_data();
    void shakeKeepsTheWindowOnItsScreen();
    void timerPlaysAlarm_data();
    void timerPlaysAlarm();
    void clickOpensZonePage_data();
    void clickOpensZonePage();
    void closedWindowComesBack();
};

void AlertWindowTest::raisedAlertShowsTheWindow()
{
    Fixture f;
    f.alert.checkQuakeAlert(qualifying());
    QuakeAlertWindow *w = f.presenter.window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Quake Alert"));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->magnitudeLabel()->text(), QStringLiteral("4.0"));
    QVERIFY(w->magnitudeLabel()->font().bold());
    QCOMPARE(w->magnitudeLabel()->font().pointSizeF(), 24.0);
    QCOMPARE(w->magnitudeLabel()->geometry(), QRect(4, 8, 197, 50));
    QCOMPARE(w->secondLine()->geometry(), QRect(1, 66, 201, 15));
    QCOMPARE(w->secondLine()->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(w->palette().color(QPalette::Window), w->palette().color(QPalette::Highlight));
    // Started by the alert, and not ticked yet: the jolt goes on from the event loop.
    QCOMPARE(w->alarmDelay().interval(), 100);
    QVERIFY(w->alarmDelay().isActive());
    QVERIFY(w->isShaking());

    // The second line is emptied at every alert, and the same window is used again.
    w->secondLine()->setText(QStringLiteral("left over"));
    f.alert.checkQuakeAlert(qualifying());
    QCOMPARE(f.presenter.window(), w);
    QVERIFY(w->secondLine()->text().isEmpty());
}

void AlertWindowTest::shakeStaysWithinItsMoves()
{
    Fixture f;
    QuakeAlertWindow w(f.windowServices());
    const QPoint start = screenArea(w).center() - QPoint(100, 40);
    w.move(start);
    w.show();
    // Each clock second seeds its own jolt.
    QSet<int> counts;
    for (int second = 0; second < 5; ++second) {
        f.tm.clock.time = f.tm.clock.time.addSecs(1);
        PlaceRecorder places(&w);
        QSignalSpy finished(&w, &QuakeAlertWindow::shakeFinished);
        const int moves = w.shake();
        QVERIFY(moves >= 0 && moves <= 599);
        // The moves come from the event loop, none before the call returns.
        QVERIFY(places.frames.isEmpty());
        QVERIFY(w.isShaking());
        QVERIFY(finished.wait(10000));
        QVERIFY(!w.isShaking());
        QCOMPARE(w.pos(), start);
        // One move a step, and the last one back to the start when something moved.
        QVERIFY(places.frames.size() <= moves + 1);
        counts << moves;
        const int reach = (moves * 49 + 14) / 15 + 1;
        for (const QRect &frame : std::as_const(places.frames)) {
            const QPoint moved = frame.topLeft() - start;
            QVERIFY(qAbs(moved.x()) <= reach && qAbs(moved.y()) <= reach);
        }
    }
    QVERIFY(counts.size() > 1);
    // The same second gives the same jolt.
    QSignalSpy finished(&w, &QuakeAlertWindow::shakeFinished);
    QVERIFY(counts.contains(w.shake()));
    QVERIFY(finished.wait(10000));
}

void AlertWindowTest::shakesEndWhereTheyBegan()
{
    // Alert after alert, as while the same strong event stays the latest one.
    Fixture f;
    f.alert.checkQuakeAlert(qualifying());
    QuakeAlertWindow *w = f.presenter.window();
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isShaking(), 10000);
    const QPoint start = screenArea(*w).center() - QPoint(100, 40);
    w->move(start);
    int shaken = 0;
    for (int alert = 0; alert < 5; ++alert) {
        f.tm.clock.time = f.tm.clock.time.addSecs(1);
        PlaceRecorder places(w);
        QSignalSpy finished(w, &QuakeAlertWindow::shakeFinished);
        f.alert.checkQuakeAlert(qualifying());
        QCOMPARE(f.presenter.window(), w);
        QVERIFY(finished.wait(10000));
        QCOMPARE(w->pos(), start);
        for (const QRect &frame : std::as_const(places.frames))
            shaken += frame.topLeft() != start;
    }
    QVERIFY(shaken > 0);
}

void AlertWindowTest::alertDuringShake_data()
{
    // After how many moves of the first jolt the alert comes again, as from a refresh between two moves.
    QTest::addColumn<int>("after");
    QTest::newRow("after the first move") << 1;
    QTest::newRow("in the middle") << 20;
}

void AlertWindowTest::alertDuringShake()
{
    QFETCH(int, after);
    Fixture f;
    f.alert.checkQuakeAlert(qualifying());
    QuakeAlertWindow *w = f.presenter.window();
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isShaking(), 10000);
    const QPoint start = screenArea(*w).center() - QPoint(100, 40);
    w->move(start);
    // A second whose jolt has enough moves.
    int moves = 0;
    for (int tries = 0; tries < 100 && moves <= after; ++tries) {
        f.tm.clock.time = f.tm.clock.time.addSecs(1);
        QSignalSpy probe(w, &QuakeAlertWindow::shakeFinished);
        moves = w->shake();
        QVERIFY(probe.wait(10000));
        QCOMPARE(w->pos(), start);
    }
    QVERIFY(moves > after);

    // The same jolt alone, then with the alert raised again after some of its moves.
    PlaceRecorder alone(w);
    QSignalSpy aloneDone(w, &QuakeAlertWindow::shakeFinished);
    f.alert.checkQuakeAlert(qualifying());
    QVERIFY(aloneDone.wait(10000));
    w->removeEventFilter(&alone);

    struct Again : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Move && ++seen == after)
                QMetaObject::invokeMethod(this, [this] { fixture->alert.checkQuakeAlert(qualifying()); },
                                          Qt::QueuedConnection);
            return false;
        }
        Fixture *fixture = nullptr;
        int after = 0;
        int seen = 0;
    } again;
    again.fixture = &f;
    again.after = after;
    PlaceRecorder both(w);
    w->installEventFilter(&again);
    QSignalSpy bothDone(w, &QuakeAlertWindow::shakeFinished);
    f.alert.checkQuakeAlert(qualifying());
    QVERIFY(bothDone.wait(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isShaking(), 10000);
    QCOMPARE(bothDone.count(), 1);
    QCOMPARE(w->pos(), start);
    // The second jolt runs whole from where the first had got to, then the first goes on: the first's
    // places come before and after the second's.
    QVERIFY(both.frames.size() > alone.frames.size());
    QCOMPARE(both.frames.mid(0, after), alone.frames.mid(0, after));
    const int extra = int(both.frames.size() - alone.frames.size());
    QCOMPARE(both.frames.mid(after + extra), alone.frames.mid(after));
}

void AlertWindowTest::shakeKeepsTheWindowOnItsScreen_data()
{
    // Where the window stands before the shake, from the screen's corners; and where it must end.
    QTest::addColumn<QPoint>("fromTopLeft");
    QTest::addColumn<QPoint>("fromBottomRight");
    QTest::addColumn<bool>("atTopLeft");
    QTest::addColumn<QPoint>("ends"); // from the corner named by atTopLeft
    QTest::newRow("in the middle: it stays there") << QPoint(150, 100) << QPoint() << true << QPoint(150, 100);
    QTest::newRow("left edge off the screen") << QPoint(-42, 100) << QPoint() << true << QPoint(0, 100);
    QTest::newRow("title bar above the screen") << QPoint(100, -30) << QPoint() << true << QPoint(100, 0);
    QTest::newRow("top left corner, tight") << QPoint(0, 0) << QPoint() << true << QPoint(0, 0);
    QTest::newRow("right and bottom edges off the screen")
        << QPoint() << QPoint(60, 30) << false << QPoint(0, 0);
    QTest::newRow("bottom right corner, tight") << QPoint() << QPoint(0, 0) << false << QPoint(0, 0);
}

void AlertWindowTest::shakeKeepsTheWindowOnItsScreen()
{
    QFETCH(QPoint, fromTopLeft);
    QFETCH(QPoint, fromBottomRight);
    QFETCH(bool, atTopLeft);
    QFETCH(QPoint, ends);
    Fixture f;
    QuakeAlertWindow w(f.windowServices());
    w.show();
    const QRect area = screenArea(w);
    const QSize frame = w.frameGeometry().size();
    // The frame's top left when its bottom right stands at the screen's, moved by an offset.
    const QPoint bottomRight = area.topLeft() + QPoint(area.width() - frame.width(), area.height() - frame.height());
    const QPoint corner = atTopLeft ? area.topLeft() : bottomRight;
    w.move(atTopLeft ? area.topLeft() + fromTopLeft : bottomRight + fromBottomRight);

    int shakes = 0;
    for (int second = 0; second < 3; ++second) {
        f.tm.clock.time = f.tm.clock.time.addSecs(1);
        PlaceRecorder places(&w);
        QSignalSpy finished(&w, &QuakeAlertWindow::shakeFinished);
        shakes += w.shake() > 0;
        QVERIFY(finished.wait(10000));
        for (const QRect &place : std::as_const(places.frames))
            QVERIFY2(area.contains(place), qPrintable(QStringLiteral("(%1, %2) on a screen of %3 x %4")
                                                          .arg(place.x()).arg(place.y())
                                                          .arg(area.width()).arg(area.height())));
        QCOMPARE(w.pos(), corner + ends);
    }
    QVERIFY(shakes > 0);
}

void AlertWindowTest::timerPlaysAlarm_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("plays");
    QTest::newRow("sound on") << true << 1;
    QTest::newRow("sound off: shown and shaken, silent") << false << 0;
}

void AlertWindowTest::timerPlaysAlarm()
{
    QFETCH(bool, soundOn);
    QFETCH(int, plays);
    Fixture f;
    f.tm.m().settings().setTicked(LiveSettings::EnableAlarmSound, soundOn);
    f.alert.checkQuakeAlert(qualifying());
    QuakeAlertWindow *w = f.presenter.window();
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->alarmDelay().isActive(), 5000);
    QCOMPARE(f.alarm.played, plays);

    // Every alert starts the alarm delay again, and the alarm comes from its single tick, never from the alert
    // itself; the tick may come while the window jolts.
    QSignalSpy ticks(&w->alarmDelay(), &QTimer::timeout);
    f.alert.checkQuakeAlert(qualifying());
    QCOMPARE(f.alarm.played, plays * (1 + int(ticks.count())));
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, 5000);
    QVERIFY(!w->alarmDelay().isActive());
    QCOMPARE(f.alarm.played, 2 * plays);
}

void AlertWindowTest::clickOpensZonePage_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("zone page") << QStringList{QStringLiteral("http://pasadena.wr.usgs.gov/recenteqs/Maps/Los_Angeles.html")};
}

void AlertWindowTest::clickOpensZonePage()
{
    QFETCH(QStringList, opened);
    Fixture f;
    f.tm.m().feed().setFeedUrl(QStringLiteral("http://pasadena.wr.usgs.gov/"));
    QuakeAlertWindow w(f.windowServices());
    w.show();
    QTest::mouseClick(w.magnitudeLabel(), Qt::LeftButton);
    QCOMPARE(f.links.opened, opened);
    QCOMPARE(f.tm.m().feed().feedUrl(), QStringLiteral("http://pasadena.wr.usgs.gov/recenteqs/Maps/Los_Angeles.html"));
}

void AlertWindowTest::closedWindowComesBack()
{
    Fixture f;
    f.alert.checkQuakeAlert(qualifying());
    QPointer<QuakeAlertWindow> first = f.presenter.window();
    QVERIFY(first);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!f.presenter.window());
    f.alert.checkQuakeAlert(qualifying());
    QVERIFY(f.presenter.window());
    QVERIFY(f.presenter.window()->isVisible());
}

QTEST_MAIN(AlertWindowTest)
#include "tst_alertwindow.moc"
