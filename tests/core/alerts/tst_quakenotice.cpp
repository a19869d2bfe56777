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
    void compass_data();
    void compass();
};

namespace {
const QDateTime kWinterEvening(QDate(2026, 12, 19), QTime(20, 3, 40), QTimeZone::utc());
const QDateTime kSummerMorning(QDate(2026, 7, 1), QTime(6, 0, 5), QTimeZone::utc());
}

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
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<double>("distanceKm"); // negative: no home position
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<QString>("expected");
    QTest::newRow("local winter time with distance")
        << kWinterEvening << QByteArray("Europe/Berlin") << 120.4 << 225.0
        << "2026-12-19 21:03:40 CET\n120 km SW of home";
    QTest::newRow("local summer time says the summer zone")
        << kSummerMorning << QByteArray("Europe/Berlin") << 8.6 << 10.0 << "2026-07-01 08:00:05 CEST\n9 km N of home";
    QTest::newRow("times in UTC") << kWinterEvening << QByteArray("UTC") << 900.0 << 90.0
                                  << "2026-12-19 20:03:40 UTC\n900 km E of home";
    QTest::newRow("no home position: the time alone")
        << kWinterEvening << QByteArray("UTC") << -1.0 << 0.0 << "2026-12-19 20:03:40 UTC";
    QTest::newRow("home at the epicentre") << kWinterEvening << QByteArray("UTC") << 0.0 << 0.0
                                           << "2026-12-19 20:03:40 UTC\n0 km N of home";
    QTest::newRow("unknown time: the distance alone")
        << QDateTime() << QByteArray("UTC") << 12700.0 << 337.5 << "12700 km NNW of home";
}

void QuakeNoticeTest::body()
{
    QFETCH(QDateTime, time);
    QFETCH(QByteArray, zone);
    QFETCH(double, distanceKm);
    QFETCH(double, azimuth);
    QFETCH(QString, expected);
    const QTimeZone shown(zone);
    QVERIFY2(shown.isValid(), zone.constData());
    QuakeFacts facts;
    facts.magnitude = 6.3;
    facts.time = time;
    if (distanceKm >= 0)
        facts.distanceKm = distanceKm;
    facts.azimuthDegrees = azimuth;
    QCOMPARE(QuakeNotice::body(facts, shown), expected);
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

void QuakeNoticeTest::compass_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<QString>("point");
    QTest::newRow("north") << 0.0 << "N";
    QTest::newRow("just below the NNE edge") << 11.24 << "N";
    QTest::newRow("NNE edge") << 11.25 << "NNE";
    QTest::newRow("south-west") << 225.0 << "SW";
    QTest::newRow("almost a full turn") << 359.0 << "N";
    QTest::newRow("negative, as a geodesic gives west") << -90.0 << "W";
    QTest::newRow("negative south-south-east") << -202.5 << "SSE";
    QTest::newRow("past a full turn") << 370.0 << "N";
    QTest::newRow("WNW") << 292.5 << "WNW";
    QTest::newRow("not a number") << qQNaN() << "";
}

void QuakeNoticeTest::compass()
{
    QFETCH(double, azimuth);
    QFETCH(QString, point);
    QCOMPARE(QuakeNotice::compassPoint(azimuth), point);
}

QTEST_GUILESS_MAIN(QuakeNoticeTest)
#include "tst_quakenotice.moc"
