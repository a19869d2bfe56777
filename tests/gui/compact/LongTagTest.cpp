#include "FakeWindowHub.h"
#include "FakeLinkService.h"
#include "WindowServices.h"
#include "TestModule.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "gui/Twips.h"
#include "gui/compact/LongTag.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Magnitude 3.1, 4.7, 4.7, 2.0: each row with its own date, time and place.
void fillTable(ProgramParts &m)
{
    const char *mags[] = {"3.1", "4.7", "4.7", "2.0"};
    for (int r = 0; r < 4; ++r) {
        const QString n = QString::number(r);
        m.eventTable().addRow({QLatin1String(mags[r]), "2026/12/1" + n, "10:0" + n + ":00", "34", "-118", "5",
                               "place " + n, "/ev" + n});
    }
    m.latestEvent().setLine(QStringLiteral("3.1"), QStringLiteral("place 0"), QStringLiteral("Fri 18, 10:00:00"), {});
}

void storeRecord(TestModule &tm, const QString &magnitude)
{
    tm.settings.values.insert(QStringLiteral("LastBig"), magnitude);
    tm.settings.values.insert(QStringLiteral("BigPlace"), QStringLiteral("stored place"));
    tm.settings.values.insert(QStringLiteral("BigTime"), QStringLiteral("01:02:03"));
    tm.settings.values.insert(QStringLiteral("BigDate"), QStringLiteral("2001/02/03"));
}

void moveOver(QWidget *w, int x)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 3), w->mapToGlobal(QPointF(x, 3)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class LongTagTest : public QObject
{
    Q_OBJECT
private slots:
    void strongRow_data();
    void strongRow();
    void rowsNeverMeet_data();
    void rowsNeverMeet();
    void edgeReaction_data();
    void edgeReaction();
    void hKeyHidesForFourTicks();
    void refillsOnThe600thTick();
    void withoutATimerItStays();
    void expandUnloads();
};

void LongTagTest::strongRow_data()
{
    QTest::addColumn<QString>("choice"); // StrongerDisplay list index
    QTest::addColumn<QString>("stored"); // LastBig
    QTest::addColumn<QStringList>("strong");

    const QStringList firstBest{"Strong: 4.7", "location: place 1", "time : 2026/12/11  10:01:00"};
    QTest::newRow("keep highest: stored 4.5 loses to the first 4.7") << "0" << "4.5" << firstBest;
    QTest::newRow("keep highest: stored 5.2 wins")
        << "0" << "5.2" << QStringList{"Strong: 5.2", "location: stored place", "time : 2001/02/03  01:02:03"};
    QTest::newRow("keep highest: empty record never wins") << "0" << "" << firstBest;
    QTest::newRow("update on refresh ignores a stronger record") << "1" << "5.2" << firstBest;
}

void LongTagTest::strongRow()
{
    QFETCH(QString, choice);
    QFETCH(QString, stored);
    QFETCH(QStringList, strong);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    fillTable(tm.m());
    storeRecord(tm, stored);
    tm.m().settings().set(LiveSettings::StrongerDisplay, choice);
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);

    QCOMPARE(hub.activeBar(), 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tag.strongTag(i)->text(), strong[i]);
    QCOMPARE(tag.lastTag(0)->text(), QStringLiteral("Last: 3.1"));
    QCOMPARE(tag.lastTag(1)->text(), QStringLiteral("location: place 0"));
    QCOMPARE(tag.lastTag(2)->text(), QStringLiteral("time: 2026/12/10  Fri 18, 10:00:00"));

    // The Strong row ends 200 before the button, its tags 100 apart; the Last row runs from the left.
    const int gap = Twips::px(100);
    QCOMPARE(tag.strongTag(2)->x() + tag.strongTag(2)->width(), Twips::px(tag.menuButtonLeftTwips()) - Twips::px(200));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(tag.strongTag(i)->x() + tag.strongTag(i)->width() + gap, tag.strongTag(i + 1)->x());
        QCOMPARE(tag.lastTag(i)->x() + tag.lastTag(i)->width() + gap, tag.lastTag(i + 1)->x());
    }
    QVERIFY(tag.menuButton()->isChecked());
    QTest::mouseClick(tag.menuButton(), Qt::LeftButton);
    QVERIFY(tag.menuButton()->isChecked());
}

void LongTagTest::rowsNeverMeet_data()
{
    QTest::addColumn<QString>("lastPlace");
    QTest::addColumn<QString>("strongPlace");
    QTest::addColumn<int>("narrower"); // S presses, 50 twips each
    QTest::addColumn<bool>("asDesigned"); // both rows fit: every tag as wide as its text
    QTest::newRow("short places: as designed") << "Cobb, CA" << "PERU" << 0 << true;
    QTest::newRow("places as long as the feeds write them")
        << "105 km ( 65 mi) WNW of Ferndale, CA" << "NEAR EAST COAST OF HONSHU, JAPAN" << 0 << false;
    QTest::newRow("long places, the tag made narrower")
        << "105 km ( 65 mi) WNW of Ferndale, CA" << "NEAR EAST COAST OF HONSHU, JAPAN" << 30 << false;
}

// On a screen narrower than the six texts (1920 pixels at twice the scale, or a tag made narrower) the place
// tags give up room; the rows keep their spacing and never run into each other.
void LongTagTest::rowsNeverMeet()
{
    QFETCH(QString, lastPlace);
    QFETCH(QString, strongPlace);
    QFETCH(int, narrower);
    QFETCH(bool, asDesigned);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().eventTable().addRow({"4.6", "2026/12/18", "10:00:00", "34", "-118", "5", lastPlace, "/ev0"});
    tm.m().latestEvent().setLine(QStringLiteral("4.6"), lastPlace, QStringLiteral("10:00:00, Fri 18"), {});
    storeRecord(tm, QStringLiteral("7.2"));
    tm.settings.values.insert(QStringLiteral("BigPlace"), strongPlace);
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    // As wide as a 1920-pixel screen at twice the scale.
    while (tag.widthTwips() > 960 * 15)
        QTest::keyRelease(&tag, Qt::Key_S);
    for (int i = 0; i < narrower; ++i)
        QTest::keyRelease(&tag, Qt::Key_S);

    const int gap = Twips::px(100);
    QVERIFY2(tag.lastTag(2)->x() + tag.lastTag(2)->width() + gap <= tag.strongTag(0)->x(),
             qPrintable(QStringLiteral("Last row ends at %1, Strong row starts at %2")
                            .arg(tag.lastTag(2)->x() + tag.lastTag(2)->width())
                            .arg(tag.strongTag(0)->x())));
    QCOMPARE(tag.strongTag(2)->x() + tag.strongTag(2)->width(), Twips::px(tag.menuButtonLeftTwips()) - Twips::px(200));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(tag.strongTag(i)->x() + tag.strongTag(i)->width() + gap, tag.strongTag(i + 1)->x());
        QCOMPARE(tag.lastTag(i)->x() + tag.lastTag(i)->width() + gap, tag.lastTag(i + 1)->x());
    }
    for (int i = 0; i < 3; ++i) {
        // Only the place tags give up room; the texts stay as they are.
        if (asDesigned || i != 1) {
            QCOMPARE(tag.lastTag(i)->width(), tag.lastTag(i)->sizeHint().width());
            QCOMPARE(tag.strongTag(i)->width(), tag.strongTag(i)->sizeHint().width());
        }
    }
    QCOMPARE(tag.lastTag(1)->text(), QStringLiteral("location: ") + lastPlace);
    QCOMPARE(tag.strongTag(1)->text(), QStringLiteral("location: ") + strongPlace);
}

void LongTagTest::edgeReaction_data()
{
    QTest::addColumn<QString>("choice"); // EdgeDetect: 0 Move, 1 Hide, 2 Ignore
    QTest::addColumn<int>("awayLeft");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("timerAfter"); // still ticking after four ticks
    QTest::newRow("move by the offset") << "0" << -900 << false << false;
    QTest::newRow("hide") << "1" << 0 << true << false;
    QTest::newRow("ignore keeps the timer running") << "2" << 0 << false << true;
}

void LongTagTest::edgeReaction()
{
    QFETCH(QString, choice);
    QFETCH(int, awayLeft);
    QFETCH(bool, hidden);
    QFETCH(bool, timerAfter);
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    fillTable(tm.m());
    tm.m().settings().set(LiveSettings::EdgeDetect, choice);
    tm.m().settings().set(LiveSettings::EdgeOffset, QStringLiteral("900"));
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    tag.show();

    // Away from the right end nothing happens.
    moveOver(tag.panel(), 10);
    QVERIFY(!tag.comebackTimerActive());
    moveOver(tag.panel(), tag.panel()->width() - 2);
    QVERIFY(tag.comebackTimerActive());
    QCOMPARE(tag.leftTwips(), awayLeft);
    QCOMPARE(tag.isHidden(), hidden);
    for (int i = 0; i < 3; ++i)
        tag.comebackTick();
    QCOMPARE(tag.leftTwips(), awayLeft);
    QCOMPARE(tag.isHidden(), hidden);
    tag.comebackTick();
    QCOMPARE(tag.leftTwips(), 0);
    QCOMPARE(tag.x(), 0);
    QVERIFY(!tag.isHidden());
    QCOMPARE(tag.comebackTimerActive(), timerAfter);
}

void LongTagTest::hKeyHidesForFourTicks()
{
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().settings().setTicked(LiveSettings::KeepPosition, true);
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    tag.show();
    QTest::keyRelease(&tag, Qt::Key_Right);
    QCOMPARE(tag.leftTwips(), 50);
    QTest::keyRelease(&tag, Qt::Key_H);
    QVERIFY(tag.isHidden());
    QCOMPARE(tag.awayTicks(), 1);
    QCOMPARE(tm.settings.values.value(QStringLiteral("longLeft")), QStringLiteral(" 50"));
    for (int i = 0; i < 3; ++i)
        tag.comebackTick();
    QVERIFY(tag.isHidden());
    tag.comebackTick();
    QVERIFY(!tag.isHidden());
    QCOMPARE(tag.leftTwips(), 0);
    QVERIFY(!tag.comebackTimerActive());
}

void LongTagTest::withoutATimerItStays()
{
    // A refresh value of 0 gives no timer, and nothing would bring the tag back.
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().settings().set(LiveSettings::Refresh, QStringLiteral("0"));
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    tag.show();
    QTest::keyRelease(&tag, Qt::Key_H);
    QVERIFY(!tag.isHidden());
    moveOver(tag.panel(), tag.panel()->width() - 2);
    QCOMPARE(tag.leftTwips(), 0);
    QCOMPARE(tag.awayTicks(), 0);
    QVERIFY(!tag.comebackTimerActive());
}

void LongTagTest::refillsOnThe600thTick()
{
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    fillTable(tm.m());
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    tm.m().latestEvent().setLine(QStringLiteral("5.5"), QStringLiteral("new place"), QStringLiteral("x"), {});
    for (int i = 0; i < 599; ++i)
        tag.comebackTick();
    QCOMPARE(tag.lastTag(0)->text(), QStringLiteral("Last: 3.1"));
    tag.comebackTick();
    QCOMPARE(tag.lastTag(0)->text(), QStringLiteral("Last: 5.5"));
    QCOMPARE(tag.refillTicks(), 0);
}

void LongTagTest::expandUnloads()
{
    TestModule tm;
    FakeWindowHub hub;
    FakeLinkService links;
    tm.m().settings().set(LiveSettings::Refresh, QStringLiteral("700"));
    LongTag tag(WindowServices::compact(tm.m(), tm.refresh, links), hub);
    tag.action(QStringLiteral("mnuRefresh"))->trigger();
    QCOMPARE(tm.refresh.counter(), 699);
    tag.action(QStringLiteral("mnuRecrs"))->trigger();
    QCOMPARE(hub.activeBar(), 0);
    QCOMPARE(hub.calls, (QStringList{"showMainWindow", "unloadLongTag"}));
}

QTEST_MAIN(LongTagTest)
#include "LongTagTest.moc"
