#include "core/alerts/EventTimeText.h"

#include <QtTest>

class EventTimeTextTest : public QObject
{
    Q_OBJECT
private slots:
    void times_data();
    void times();
    void invalidMoment();
    void switchToUtc();
};

void EventTimeTextTest::times_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("utc");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateTime");
    const QDateTime winter(QDate(2026, 12, 18), QTime(20, 3, 40), Qt::UTC);
    const QDateTime summer(QDate(2026, 7, 18), QTime(19, 3, 40), Qt::UTC);
    QTest::newRow("Berlin in winter") << QByteArray("Europe/Berlin") << false << winter << "21:03:40 CET"
                                      << "2026-12-18 21:03:40 CET";
    QTest::newRow("Berlin in summer") << QByteArray("Europe/Berlin") << false << summer << "21:03:40 CEST"
                                      << "2026-07-18 21:03:40 CEST";
    QTest::newRow("Berlin, times in UTC") << QByteArray("Europe/Berlin") << true << winter << "20:03:40 UTC"
                                          << "2026-12-18 20:03:40 UTC";
    QTest::newRow("Los Angeles in winter") << QByteArray("America/Los_Angeles") << false << winter
                                           << "12:03:40 PST" << "2026-12-18 12:03:40 PST";
    QTest::newRow("Tokyo: the next day") << QByteArray("Asia/Tokyo") << false << winter << "05:03:40 JST"
                                         << "2026-12-19 05:03:40 JST";
    QTest::newRow("Istanbul: offset only") << QByteArray("Europe/Istanbul") << false << winter << "23:03:40 UTC+03"
                                           << "2026-12-18 23:03:40 UTC+03";
    QTest::newRow("Kathmandu: offset with minutes") << QByteArray("Asia/Kathmandu") << false << winter
                                                    << "01:48:40 UTC+05:45" << "2026-12-19 01:48:40 UTC+05:45";
    QTest::newRow("Sao Paulo: negative offset") << QByteArray("America/Sao_Paulo") << false << winter
                                                << "17:03:40 UTC-03" << "2026-12-18 17:03:40 UTC-03";
    // Daylight saving starts at 01:00 UTC on 2026-03-29 in Berlin.
    const QDateTime shift(QDate(2026, 3, 29), QTime(1, 0, 0), Qt::UTC);
    QTest::newRow("Berlin, a second before the clocks go forward")
        << QByteArray("Europe/Berlin") << false << shift.addSecs(-1) << "01:59:59 CET" << "2026-03-29 01:59:59 CET";
    QTest::newRow("Berlin, as the clocks go forward") << QByteArray("Europe/Berlin") << false << shift
                                                      << "03:00:00 CEST" << "2026-03-29 03:00:00 CEST";
    // A moment held in another zone is the same moment.
    QTest::newRow("moment given in Tokyo time, shown in Berlin")
        << QByteArray("Europe/Berlin") << false << winter.toTimeZone(QTimeZone("Asia/Tokyo")) << "21:03:40 CET"
        << "2026-12-18 21:03:40 CET";
    QTest::newRow("UTC as the local zone") << QByteArray("UTC") << false << winter << "20:03:40 UTC"
                                           << "2026-12-18 20:03:40 UTC";
}

void EventTimeTextTest::times()
{
    QFETCH(QByteArray, zone);
    QFETCH(bool, utc);
    QFETCH(QDateTime, moment);
    QFETCH(QString, time);
    QFETCH(QString, dateTime);
    const QTimeZone local(zone);
    QVERIFY2(local.isValid(), zone.constData());
    const EventTimeText text(local, utc);
    QCOMPARE(text.time(moment), time);
    QCOMPARE(text.dateTime(moment), dateTime);
}

void EventTimeTextTest::invalidMoment()
{
    const EventTimeText text(QTimeZone("Europe/Berlin"));
    QCOMPARE(text.time(QDateTime()), QString());
    QCOMPARE(text.dateTime(QDateTime()), QString());
}

void EventTimeTextTest::switchToUtc()
{
    EventTimeText text(QTimeZone("Asia/Tokyo"));
    const QDateTime moment(QDate(2026, 12, 18), QTime(20, 3, 40), Qt::UTC);
    QCOMPARE(text.time(moment), QStringLiteral("05:03:40 JST"));
    text.setUtc(true);
    QVERIFY(text.utc());
    QCOMPARE(text.time(moment), QStringLiteral("20:03:40 UTC"));
    text.setUtc(false);
    QCOMPARE(text.time(moment), QStringLiteral("05:03:40 JST"));
}

QTEST_GUILESS_MAIN(EventTimeTextTest)
#include "tst_eventtimetext.moc"
