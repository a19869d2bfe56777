#include "core/alerts/EventTimeText.h"
#include "core/alerts/RowTimeTip.h"

#include <QtTest>

// A row's date and time texts as the tooltip shows them: with the zone they were written in, or saying that
// the page names none.
class RowTimeTipTest : public QObject
{
    Q_OBJECT
private slots:
    void tip_data();
    void tip();
    void writtenIn_data();
    void writtenIn();
};

void RowTimeTipTest::tip_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("zoneKnown");
    QTest::addColumn<bool>("utc");
    QTest::addColumn<QString>("expected");
    QTest::newRow("winter, local") << "2026/12/18" << "21:03:40" << true << false << "2026-12-18 21:03:40 CET";
    QTest::newRow("winter, in UTC") << "2026/12/18" << "21:03:40" << true << true << "2026-12-18 20:03:40 UTC";
    QTest::newRow("summer, local") << "2026/07/18" << "21:03:40" << true << false << "2026-07-18 21:03:40 CEST";
    QTest::newRow("summer, in UTC, day before") << "2026/07/18" << "01:30:00" << true << true
                                                << "2026-07-17 23:30:00 UTC";
    QTest::newRow("time and date in one cell") << "2026/12/18 21:03:40" << "" << true << false
                                               << "2026-12-18 21:03:40 CET";
    QTest::newRow("page without a zone") << "07/18/2007" << "14:24:05" << false << false
                                         << "2007-07-18 14:24:05 (the page names no time zone)";
    QTest::newRow("page without a zone, UTC asked") << "2007/07/18" << "14:24:05" << false << true
                                                    << "2007-07-18 14:24:05 (the page names no time zone)";
    QTest::newRow("no date") << "N/A" << "14:24:05" << true << false << "";
}

void RowTimeTipTest::tip()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, zoneKnown);
    QFETCH(bool, utc);
    QFETCH(QString, expected);
    const QTimeZone berlin("Europe/Berlin");
    QVERIFY(berlin.isValid());
    QCOMPARE(RowTimeTip::tip(date, time, zoneKnown ? berlin : QTimeZone(), EventTimeText(berlin, utc)), expected);
}

void RowTimeTipTest::writtenIn_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("local");
    QTest::newRow("event service text") << int(Zones::FdsnText) << true;
    QTest::newRow("USGS GeoJSON") << int(Zones::UsgsGeoJson) << true;
    QTest::newRow("quake list page") << int(Zones::QuakeList) << false;
    QTest::newRow("map cell page") << int(Zones::MapCellList) << false;
    QTest::newRow("region table") << int(Zones::RegionTable) << false;
}

void RowTimeTipTest::writtenIn()
{
    QFETCH(int, format);
    QFETCH(bool, local);
    const QTimeZone tokyo("Asia/Tokyo");
    QCOMPARE(RowTimeTip::writtenIn(Zones::Format(format), tokyo), local ? tokyo : QTimeZone());
}

QTEST_GUILESS_MAIN(RowTimeTipTest)
#include "tst_rowtimetip.moc"
