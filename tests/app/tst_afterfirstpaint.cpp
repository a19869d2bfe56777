#include "app/AfterFirstPaint.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Start-up work held back until the main window is on the screen.
class AfterFirstPaintTest : public QObject
{
    Q_OBJECT
private slots:
    void runsOnceAfterTheWindowShowsOrTheWait_data();
    void runsOnceAfterTheWindowShowsOrTheWait();
};

void AfterFirstPaintTest::runsOnceAfterTheWindowShowsOrTheWait_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("the window shows") << true;
    QTest::newRow("the window stays hidden") << false;
}

void AfterFirstPaintTest::runsOnceAfterTheWindowShowsOrTheWait()
{
    QFETCH(bool, shown);
    QWidget window;
    window.resize(200, 100);
    int runs = 0;
    bool paintedFirst = false;
    // Shown: the wait is far longer than the test's limit, so only the paint can start the work.
    const int waitMs = shown ? 600000 : 50;
    QPointer<AfterFirstPaint> after = new AfterFirstPaint(window, waitMs, [&] {
        ++runs;
        paintedFirst = window.isVisible();
    });
    QCOMPARE(runs, 0);
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    QCOMPARE(paintedFirst, shown);
    // Once: more paints start nothing, and the helper is gone.
    window.update();
    window.repaint();
    QTRY_VERIFY_WITH_TIMEOUT(after.isNull(), 10000);
    QCOMPARE(runs, 1);
}

QTEST_MAIN(AfterFirstPaintTest)
#include "tst_afterfirstpaint.moc"
