#include "core/alerts/QuakeNotice.h"

#include <QtTest>

// The notification's texts and urgency, from plain values.
class QuakeNoticeTest : public QObject
{
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void body_data();
    void body();
    void critical_data();
    void critical();
};

void QuakeNoticeTest::summary_data()
{
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("expected");
    QTest::newRow("place as the feed writes it") << 6.3 << "120 km SW of Honshu" << "M 6.3 \u2014 120 km SW of Honshu";
    QTest::newRow("whole magnitude keeps its tenth") << 7.0 << "Fiji" << "M 7.0 \u2014 Fiji";
    QTest::newRow("two decimals rounded to a tenth") << 2.46 << "Central Alaska" << "M 2.5 \u2014 Central Alaska";
    QTest::newRow("blanks and line breaks of the page folded")
        << 4.1 << "  NEAR COAST OF\n  PERU " << "M 4.1 \u2014 NEAR COAST OF PERU";
    QTest::newRow("no place: the magnitude alone") << 5.2 << "" << "M 5.2";
    QTest::newRow("blank place: the magnitude alone") << 5.2 << "   " << "M 5.2";
}

void QuakeNoticeTest::summary()
{
    QFETCH(double, magnitude);
    QFETCH(QString, place);
    QFETCH(QString, expected);
    QuakeFacts facts;
    facts.magnitude = magnitude;
    facts.place = place;
    QCOMPARE(QuakeNotice::summary(facts), expected);
}

void QuakeNoticeTest::body_data()
{
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("fromHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("time and distance") << "2026-12-19 21:03:40 CET" << "120 km SW"
                                       << "2026-12-19 21:03:40 CET\n120 km SW from home";
    QTest::newRow("no home position: the time alone") << "2026-12-19 20:03:40 UTC" << ""
                                                      << "2026-12-19 20:03:40 UTC";
    QTest::newRow("home at the epicentre") << "2026-12-19 20:03:40 UTC" << "0 km"
                                           << "2026-12-19 20:03:40 UTC\n0 km from home";
    QTest::newRow("unknown time: the distance alone") << "" << "12700 km NW" << "12700 km NW from home";
    QTest::newRow("blank parts count as none") << "  " << " \n " << "";
}

void QuakeNoticeTest::body()
{
    QFETCH(QString, timeText);
    QFETCH(QString, fromHome);
    QFETCH(QString, expected);
    QuakeFacts facts;
    facts.magnitude = 6.3;
    facts.timeText = timeText;
    facts.fromHome = fromHome;
    QCOMPARE(QuakeNotice::body(facts), expected);
}

void QuakeNoticeTest::critical_data()
{
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<bool>("critical");
    QTest::newRow("at the threshold: normal") << 5.3 << 5.3 << false;
    QTest::newRow("a tenth below threshold + 1: normal") << 6.2 << 5.3 << false;
    QTest::newRow("exactly threshold + 1: critical") << 6.3 << 5.3 << true;
    QTest::newRow("threshold held as the setting's float: critical") << 6.3 << double(5.3f) << true;
    QTest::newRow("hundredths, threshold + 1 with a rounding step: critical") << 1.14 << 0.14 << true;
    QTest::newRow("far above: critical") << 8.1 << 3.5 << true;
    QTest::newRow("below the threshold: normal") << 2.0 << 3.5 << false;
}

void QuakeNoticeTest::critical()
{
    QFETCH(double, magnitude);
    QFETCH(double, threshold);
    QFETCH(bool, critical);
    QCOMPARE(QuakeNotice::isCritical(magnitude, threshold), critical);
}

QTEST_GUILESS_MAIN(QuakeNoticeTest)
#include "tst_quakenotice.moc"
