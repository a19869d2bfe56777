#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/Zones.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"

#include <QTemporaryDir>
#include <QtTest>

// Today's address of every zone and of typed positions: the exact event query, host, path and every parameter.
class TestZoneQueries : public QObject
{
    Q_OBJECT
private slots:
    void todayQuery_data();
    void todayQuery();
    void pagesModeKeepsThePages_data();
    void pagesModeKeepsThePages();
    void startIsTheHourBefore_data();
    void startIsTheHourBefore();
    void scannerFollowsTheService_data();
    void scannerFollowsTheService();
    void layoutsPerMode_data();
    void layoutsPerMode();
    void listKeepsItsIndexes();
    void sharedPagesShareARegion();
    void serversFileChoosesModeAndHosts();
};

namespace {

// 10:47:13 at UTC+1 is 09:47:13 UTC: the week starts at 09:00 seven days before, the day at 09:00 the day before.
const QDateTime kNow(QDate(2026, 12, 18), QTime(10, 47, 13), QTimeZone(3600));

// The Settings dialog's zone and position boxes.
struct Boxes
{
    TestModule module;
    LiveSettings &settings = module.m().settings();

    Boxes(const QString &zone, bool latLong, const QString &latitude, const QString &longitude)
    {
        settings.set(LiveSettings::Area, zone);
        settings.setTicked(LiveSettings::LatLong, latLong);
        settings.set(LiveSettings::Latitude, latitude);
        settings.set(LiveSettings::Longitude, longitude);
    }
};

ServerConfig pagesMode()
{
    ServerConfig servers;
    servers.setFeed(QStringLiteral("zones"), QStringLiteral("pages"));
    return servers;
}

} // namespace

void TestZoneQueries::todayQuery_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("latLong");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("expected");

    const QString usgs = QStringLiteral("https://earthquake.usgs.gov/fdsnws/event/1/query?format=geojson");
    const QString week = QStringLiteral("&starttime=2026-12-11T09:00:00");
    const QString day = QStringLiteral("&starttime=2026-12-17T09:00:00");
    const QString tail = QStringLiteral("&orderby=time&limit=500");
    const QString cell121 =
        usgs + week + "&minlatitude=36.5&maxlatitude=37.5&minlongitude=-121.5&maxlongitude=-120.5" + tail;

    // The 25 entries of 2007 (headings name no zone and keep the old address).
    QTest::newRow("0 heading") << "* CALIFORNIA (State)" << false << "" << "" << "";
    QTest::newRow("1 Los Angeles")
        << "Los Angeles" << false << "" << ""
        << usgs + week + "&minlatitude=33.5&maxlatitude=34.75&minlongitude=-119&maxlongitude=-117" + tail;
    QTest::newRow("2 San Francisco")
        << "San Francisco Area" << false << "" << ""
        << usgs + week + "&minlatitude=37&maxlatitude=38.5&minlongitude=-123&maxlongitude=-121.5" + tail;
    QTest::newRow("3 Long Valley")
        << "Long Valley Area" << false << "" << ""
        << usgs + week + "&minlatitude=37.3&maxlatitude=38&minlongitude=-119.3&maxlongitude=-118.5" + tail;
    QTest::newRow("4 El Centro")
        << "El Centro, CA" << false << "" << ""
        << usgs + week + "&minlatitude=32.5&maxlatitude=33.5&minlongitude=-116.5&maxlongitude=-115.5" + tail;
    QTest::newRow("5 San Diego")
        << "San Diego, CA" << false << "" << ""
        << usgs + week + "&minlatitude=32.5&maxlatitude=33.5&minlongitude=-117.5&maxlongitude=-116.5" + tail;
    QTest::newRow("6 San Jose") << "San Jose, CA" << false << "" << "" << cell121;
    QTest::newRow("7 Salinas") << "Salinas, CA" << false << "" << "" << cell121;
    QTest::newRow("8 San Benito") << "San Benito, CA" << false << "" << "" << cell121;
    QTest::newRow("9 San Juan Bautista") << "San Juan Bautista, CA" << false << "" << "" << cell121;
    QTest::newRow("10 Monterey") << "Monterey, CA" << false << "" << "" << cell121;
    QTest::newRow("11 heading") << "* WASHINGTON (State)" << false << "" << "" << "";
    QTest::newRow("12 Seattle")
        << "Seattle Area" << false << "" << ""
        << usgs + week + "&minlatitude=42&maxlatitude=49&minlongitude=-125&maxlongitude=-117" + tail;
    QTest::newRow("13 heading") << "* ALASKA" << false << "" << "" << "";
    QTest::newRow("14 All Alaska, one day, across the date line")
        << "All Alaska" << false << "" << ""
        << usgs + day + "&minlatitude=50&maxlatitude=72&minlongitude=-188&maxlongitude=-129" + tail;
    QTest::newRow("15 heading") << "* UT, ID, AZ, NV, WY, CO, MO, NM" << false << "" << "" << "";
    QTest::newRow("16 Intermountain West")
        << "Intermountain West" << false << "" << ""
        << usgs + week + "&minlatitude=36.75&maxlatitude=42.5&minlongitude=-114.25&maxlongitude=-108.75" + tail;
    QTest::newRow("17 San Andreas")
        << "San Andreas (fault)" << false << "" << ""
        << usgs + week + "&minlatitude=35.5&maxlatitude=36.3&minlongitude=-120.9&maxlongitude=-120.1" + tail;
    QTest::newRow("18 heading") << "* KY, NY, TN, MO, KS, OH, SC, AL, AR, PA" << false << "" << "" << "";
    QTest::newRow("19 Central US")
        << "Central US" << false << "" << ""
        << usgs + week + "&minlatitude=33&maxlatitude=39&minlongitude=-92&maxlongitude=-83" + tail;
    QTest::newRow("20 heading") << "* NY, QUE, ONT, NH, VT, ME, PA" << false << "" << "" << "";
    QTest::newRow("21 NorthEastern")
        << "NorthEastern" << false << "" << ""
        << usgs + week + "&minlatitude=37&maxlatitude=48&minlongitude=-81&maxlongitude=-66" + tail;
    QTest::newRow("22 world below 5, one day") << "Worlwide <5" << false << "" << ""
                                               << usgs + day + "&maxmagnitude=4.99" + tail;
    QTest::newRow("23 world from 5, one week") << "Worldwide 5+" << false << "" << ""
                                               << usgs + week + "&minmagnitude=5" + tail;
    QTest::newRow("24 Puerto Rico")
        << "Puerto Rico" << false << "" << ""
        << usgs + week + "&minlatitude=17&maxlatitude=20&minlongitude=-69&maxlongitude=-63.5" + tail;

    // Today's feeds are today's addresses already.
    QTest::newRow("26 feed") << "World, past hour (USGS)" << false << "" << ""
                             << "https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/all_hour.geojson";
    QTest::newRow("30 feed") << "World, past day (EMSC)" << false << "" << ""
                             << "https://www.seismicportal.eu/fdsnws/event/1/query?format=text&orderby=time"
                                "&limit=500&starttime=2026-12-17T09:00:00";

    // More networks, on their own services, in text.
    const QString text = QStringLiteral("/fdsnws/event/1/query?format=text") + week;
    QTest::newRow("31 heading") << "* MORE NETWORKS (FDSN)" << false << "" << "" << "";
    QTest::newRow("32 New Zealand, no limit on GeoNet")
        << "New Zealand (GeoNet)" << false << "" << ""
        << "https://service.geonet.org.nz" + text
               + "&minlatitude=-49&maxlatitude=-32&minlongitude=163&maxlongitude=180&orderby=time";
    QTest::newRow("33 Italy") << "Italy (INGV)" << false << "" << ""
                              << "https://webservices.ingv.it" + text
                                     + "&minlatitude=35&maxlatitude=48&minlongitude=6&maxlongitude=19" + tail;
    QTest::newRow("34 Europe-Mediterranean")
        << "Europe-Mediterranean (EMSC)" << false << "" << ""
        << "https://www.seismicportal.eu" + text + "&minlatitude=27&maxlatitude=72&minlongitude=-32&maxlongitude=45"
               + tail;
    QTest::newRow("35 Germany") << "Germany (GEOFON)" << false << "" << ""
                                << "https://geofon.gfz.de" + text
                                       + "&minlatitude=47&maxlatitude=55.5&minlongitude=5.5&maxlongitude=15.5" + tail;
    QTest::newRow("36 world M4+") << "World M4+ (GEOFON)" << false << "" << ""
                                  << "https://geofon.gfz.de" + text + "&minmagnitude=4" + tail;
    QTest::newRow("37 Japan") << "Japan (EMSC)" << false << "" << ""
                              << "https://www.seismicportal.eu" + text
                                     + "&minlatitude=24&maxlatitude=46&minlongitude=122&maxlongitude=150" + tail;
    QTest::newRow("38 Indonesia") << "Indonesia (GEOFON)" << false << "" << ""
                                  << "https://geofon.gfz.de" + text
                                         + "&minlatitude=-11&maxlatitude=6&minlongitude=95&maxlongitude=141" + tail;

    // Typed positions: the whole-degree cell around them, the longitude counted west as the page names are.
    QTest::newRow("position 33/117 equals San Diego")
        << "" << false << "33" << "117"
        << usgs + week + "&minlatitude=32.5&maxlatitude=33.5&minlongitude=-117.5&maxlongitude=-116.5" + tail;
    QTest::newRow("position 0-0")
        << "" << false << "0" << "0"
        << usgs + week + "&minlatitude=-0.5&maxlatitude=0.5&minlongitude=-0.5&maxlongitude=0.5" + tail;
    QTest::newRow("non-numeric boxes give 0-0")
        << "" << false << "north" << "west"
        << usgs + week + "&minlatitude=-0.5&maxlatitude=0.5&minlongitude=-0.5&maxlongitude=0.5" + tail;
    QTest::newRow("southern, Santiago 33 S 71 W")
        << "" << true << "-33.4" << "70.6"
        << usgs + week + "&minlatitude=-33.5&maxlatitude=-32.5&minlongitude=-71.5&maxlongitude=-70.5" + tail;
    QTest::newRow("eastern, Tokyo 36 N 140 E")
        << "" << true << "35.7" << "-139.7"
        << usgs + week + "&minlatitude=35.5&maxlatitude=36.5&minlongitude=139.5&maxlongitude=140.5" + tail;
    QTest::newRow("south-eastern, Wellington 41 S 175 E")
        << "" << true << "-41.3" << "-174.8"
        << usgs + week + "&minlatitude=-41.5&maxlatitude=-40.5&minlongitude=174.5&maxlongitude=175.5" + tail;
    QTest::newRow("date line, Fiji 17 S 180")
        << "" << true << "-17" << "180"
        << usgs + week + "&minlatitude=-17.5&maxlatitude=-16.5&minlongitude=-180.5&maxlongitude=-179.5" + tail;
    QTest::newRow("date line from the east side, -180")
        << "" << true << "-17" << "-180"
        << usgs + week + "&minlatitude=-17.5&maxlatitude=-16.5&minlongitude=-180.5&maxlongitude=-179.5" + tail;
    QTest::newRow("just east of the date line, 179 E")
        << "" << true << "52" << "-179"
        << usgs + week + "&minlatitude=51.5&maxlatitude=52.5&minlongitude=178.5&maxlongitude=179.5" + tail;
    QTest::newRow("past a full turn, 361 W is 1 W")
        << "" << true << "10" << "361"
        << usgs + week + "&minlatitude=9.5&maxlatitude=10.5&minlongitude=-1.5&maxlongitude=-0.5" + tail;
    QTest::newRow("north pole stays on Earth")
        << "" << true << "95" << "0"
        << usgs + week + "&minlatitude=89.5&maxlatitude=90&minlongitude=-0.5&maxlongitude=0.5" + tail;
    QTest::newRow("Lat/Long wins over the zone")
        << "All Alaska" << true << "61" << "150"
        << usgs + week + "&minlatitude=60.5&maxlatitude=61.5&minlongitude=-150.5&maxlongitude=-149.5" + tail;
    QTest::newRow("lower case selects nothing") << "los angeles" << false << "" << "" << "";
    QTest::newRow("default text selects nothing") << "Area Select" << false << "" << "" << "";
}

void TestZoneQueries::todayQuery()
{
    QFETCH(QString, zone);
    QFETCH(bool, latLong);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    Boxes boxes(zone, latLong, lat, lon);
    // The built-in servers say "today".
    QTEST(Zones::selectFeedUrl(boxes.settings, ServerConfig(), kNow), "expected");
}

void TestZoneQueries::pagesModeKeepsThePages_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("latLong");
    QTest::addColumn<QString>("expected");
    const QString p = QStringLiteral("http://pasadena.wr.usgs.gov");
    QTest::newRow("Los Angeles") << "Los Angeles" << false << p + "/recenteqs/Maps/Los_Angeles.html";
    QTest::newRow("Salinas") << "Salinas, CA" << false << p + "/recenteqs/Maps/121-37.html";
    QTest::newRow("All Alaska") << "All Alaska" << false << "https://www.aeic.alaska.edu/recenteqs_sub/";
    QTest::newRow("Worldwide 5+") << "Worldwide 5+" << false
                                  << "https://earthquake.usgs.gov/eqcenter/recenteqsww/Quakes/quakes_big.php";
    QTest::newRow("Puerto Rico") << "Puerto Rico" << false << "http://redsismica.uprm.edu/recenteqs/eqs_all.htm";
    QTest::newRow("position") << "All Alaska" << true << p + "/recenteqs/Maps/117-33.html";
    QTest::newRow("heading") << "* ALASKA" << false << "";
    // A network without a page of 2007 asks its service in either mode.
    QTest::newRow("Italy") << "Italy (INGV)" << false
                           << "https://webservices.ingv.it/fdsnws/event/1/query?format=text"
                              "&starttime=2026-12-11T09:00:00&minlatitude=35&maxlatitude=48&minlongitude=6"
                              "&maxlongitude=19&orderby=time&limit=500";
}

void TestZoneQueries::pagesModeKeepsThePages()
{
    QFETCH(QString, zone);
    QFETCH(bool, latLong);
    Boxes boxes(zone, latLong, QStringLiteral("33"), QStringLiteral("117"));
    QTEST(Zones::selectFeedUrl(boxes.settings, pagesMode(), kNow), "expected");
    // Every entry: the page address of before, whatever the time.
    for (int i = 0; i < Zones::count(); ++i) {
        Boxes each(QString::fromUtf8(Zones::at(i).text), false, {}, {});
        QCOMPARE(Zones::selectFeedUrl(each.settings, pagesMode(), kNow), Zones::pageAddress(i, pagesMode(), kNow));
    }
}

void TestZoneQueries::startIsTheHourBefore_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("start");
    const QString pr = QStringLiteral("Puerto Rico");
    QTest::newRow("on the hour") << pr << QDateTime(QDate(2026, 12, 18), QTime(9, 0), QTimeZone::utc())
                                 << "2026-12-11T09:00:00";
    QTest::newRow("a second before the next")
        << pr << QDateTime(QDate(2026, 12, 18), QTime(9, 59, 59, 999), QTimeZone::utc()) << "2026-12-11T09:00:00";
    QTest::newRow("local time does not matter")
        << pr << QDateTime(QDate(2026, 12, 18), QTime(1, 30), QTimeZone(-8 * 3600)) << "2026-12-11T09:00:00";
    QTest::newRow("across the year") << pr << QDateTime(QDate(2027, 1, 3), QTime(0, 12), QTimeZone::utc())
                                     << "2026-12-27T00:00:00";
    QTest::newRow("across February of a leap year")
        << pr << QDateTime(QDate(2028, 3, 2), QTime(23, 5), QTimeZone::utc()) << "2028-02-24T23:00:00";
    // The EMSC feed's past day, in either mode.
    const QString emsc = QStringLiteral("World, past day (EMSC)");
    QTest::newRow("EMSC feed, on the hour") << emsc << QDateTime(QDate(2026, 12, 18), QTime(9, 0), QTimeZone::utc())
                                            << "2026-12-17T09:00:00";
    QTest::newRow("EMSC feed, a second before the next")
        << emsc << QDateTime(QDate(2026, 12, 18), QTime(9, 59, 59, 999), QTimeZone::utc()) << "2026-12-17T09:00:00";
    QTest::newRow("EMSC feed, local time does not matter")
        << emsc << QDateTime(QDate(2026, 12, 18), QTime(1, 30), QTimeZone(-8 * 3600)) << "2026-12-17T09:00:00";
    QTest::newRow("EMSC feed, across the year")
        << emsc << QDateTime(QDate(2027, 1, 1), QTime(0, 12), QTimeZone::utc()) << "2026-12-31T00:00:00";
}

// The address stays the same for the whole hour (so a refresh can ask "changed since?") and then moves on.
void TestZoneQueries::startIsTheHourBefore()
{
    QFETCH(QString, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, start);
    Boxes boxes(zone, false, {}, {});
    QList<ServerConfig> modes{ServerConfig()};
    // The feed zones read the same address in both modes.
    if (zone != QLatin1String("Puerto Rico"))
        modes << pagesMode();
    for (const ServerConfig &servers : modes) {
        const QUrlQuery query(QUrl(Zones::selectFeedUrl(boxes.settings, servers, now)));
        QCOMPARE(query.queryItemValue(QStringLiteral("starttime")), start);
    }
}

void TestZoneQueries::scannerFollowsTheService_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("latLong");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<int>("format");
    QTest::newRow("Alaska today") << "All Alaska" << false << false << int(Zones::UsgsGeoJson);
    QTest::newRow("Alaska pages") << "All Alaska" << false << true << int(Zones::RegionTable);
    QTest::newRow("Intermountain today") << "Intermountain West" << false << false << int(Zones::UsgsGeoJson);
    QTest::newRow("Puerto Rico pages") << "Puerto Rico" << false << true << int(Zones::MapCellList);
    QTest::newRow("position today") << "" << false << false << int(Zones::UsgsGeoJson);
    QTest::newRow("position pages") << "" << false << true << int(Zones::QuakeList);
    QTest::newRow("Lat/Long with Alaska, pages: the zone text still chooses")
        << "All Alaska" << true << true << int(Zones::RegionTable);
    QTest::newRow("Lat/Long with Alaska, today: the cell's service") << "All Alaska" << true << false
                                                                     << int(Zones::UsgsGeoJson);
    QTest::newRow("EMSC feed") << "World, past day (EMSC)" << false << false << int(Zones::FdsnText);
    QTest::newRow("USGS feed") << "World, past hour (USGS)" << false << false << int(Zones::UsgsGeoJson);
    QTest::newRow("GeoNet today") << "New Zealand (GeoNet)" << false << false << int(Zones::FdsnText);
    QTest::newRow("GeoNet pages") << "New Zealand (GeoNet)" << false << true << int(Zones::FdsnText);
    QTest::newRow("heading") << "* ALASKA" << false << false << int(Zones::QuakeList);
}

void TestZoneQueries::scannerFollowsTheService()
{
    QFETCH(QString, zone);
    QFETCH(bool, latLong);
    QFETCH(bool, pages);
    Boxes boxes(zone, latLong, QStringLiteral("10"), QStringLiteral("10"));
    QTEST(int(Zones::formatOf(boxes.settings, pages ? pagesMode() : ServerConfig())), "format");
}

// Stored zones are texts and list indexes: the entries of before keep both, the new ones come after them.
void TestZoneQueries::layoutsPerMode_data()
{
    QTest::addColumn<bool>("pages");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("layout");
    const QStringList texts = Zones::texts();
    for (const bool pages : {false, true}) {
        for (int i = 0; i < texts.size(); ++i) {
            if (Zones::at(i).format == Zones::Heading)
                continue;
            // The region table is the 2007 Alaska page's alone.
            const int layout = pages && i == 14 ? EventTable::RegionLayout : EventTable::ListLayout;
            QTest::newRow(qPrintable((pages ? QStringLiteral("pages ") : QStringLiteral("today ")) + texts[i]))
                << pages << texts[i] << layout;
        }
    }
}

// Whatever the page brings, the scanner of the zone lays the table out: here a page with the region table's
// header, which only its scanner takes for one.
void TestZoneQueries::layoutsPerMode()
{
    QFETCH(bool, pages);
    QFETCH(QString, zone);
    QFETCH(int, layout);
    TestModule t;
    t.m().settings().set(LiveSettings::Area, zone);
    ServerConfig servers = pages ? TestModule::pagesServers() : ServerConfig();
    EventTable table;
    table.setEventColumns(EventTable::StartLayout);
    ScanContext context;
    context.table = &table;
    const QString page = QStringLiteral("<table><tr><td><center>Region</center></td></tr></table>");
    PageScanner::scan(Zones::formatOf(t.m().settings(), servers), page, context);
    QCOMPARE(table.layout(), layout);
    QCOMPARE(Zones::regionRows(t.m().settings(), servers), layout == EventTable::RegionLayout);
}

void TestZoneQueries::listKeepsItsIndexes()
{
    QCOMPARE(Zones::texts().value(14), QStringLiteral("All Alaska"));
    QCOMPARE(Zones::texts().value(16), QStringLiteral("Intermountain West"));
    QCOMPARE(Zones::texts().value(30), QStringLiteral("World, past day (EMSC)"));
    QCOMPARE(Zones::texts().value(31), QStringLiteral("* MORE NETWORKS (FDSN)"));
    QCOMPARE(Zones::count(), 39);
    QCOMPARE(Zones::texts().removeDuplicates(), 0);
}

void TestZoneQueries::sharedPagesShareARegion()
{
    for (int i = 0; i < Zones::count(); ++i)
        for (int j = 0; j < Zones::count(); ++j) {
            const Zones::Zone &a = Zones::at(i);
            const Zones::Zone &b = Zones::at(j);
            if (*a.path == '\0' || qstrcmp(a.server, b.server) != 0 || qstrcmp(a.path, b.path) != 0)
                continue;
            QCOMPARE(Zones::todayAddress(i, ServerConfig(), kNow), Zones::todayAddress(j, ServerConfig(), kNow));
        }
    // A position page of 2007 and the zone that named the same page ask for the same cell.
    QCOMPARE(Zones::positionQuery(ServerConfig(), 116, 33, kNow),
             Zones::todayAddress(Zones::indexOf(QStringLiteral("El Centro, CA")), ServerConfig(), kNow));
    QCOMPARE(Zones::positionQuery(ServerConfig(), 121, 37, kNow),
             Zones::todayAddress(Zones::indexOf(QStringLiteral("Monterey, CA")), ServerConfig(), kNow));
}

void TestZoneQueries::serversFileChoosesModeAndHosts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tremorlight-servers.conf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Servers]\nusgs_events=http://127.0.0.1:8080/\ngeonet=http://127.0.0.2:81\ningv=http://127.0.0.3\n"
            "geofon=http://127.0.0.4\n[Feeds]\nzones=pages\n");
    f.close();
    const ServerConfig c = ServerConfig::fromFile(path);
    QVERIFY(Zones::pagesMode(c));
    QCOMPARE(c.base(QStringLiteral("usgs_events")), QStringLiteral("http://127.0.0.1:8080"));
    QCOMPARE(c.base(QStringLiteral("geonet")), QStringLiteral("http://127.0.0.2:81"));
    QCOMPARE(c.base(QStringLiteral("ingv")), QStringLiteral("http://127.0.0.3"));
    QCOMPARE(c.base(QStringLiteral("geofon")), QStringLiteral("http://127.0.0.4"));
    QVERIFY(Zones::todayAddress(1, c, kNow).startsWith(QStringLiteral("http://127.0.0.1:8080/fdsnws/event/1/query?")));

    const ServerConfig none = ServerConfig::fromFile(dir.filePath(QStringLiteral("missing.conf")));
    QVERIFY(!Zones::pagesMode(none));
    QCOMPARE(none.feed(QStringLiteral("zones")), QStringLiteral("today"));
    QCOMPARE(none.base(QStringLiteral("usgs_events")), QStringLiteral("https://earthquake.usgs.gov"));
    QCOMPARE(none.base(QStringLiteral("geonet")), QStringLiteral("https://service.geonet.org.nz"));
    QCOMPARE(none.base(QStringLiteral("ingv")), QStringLiteral("https://webservices.ingv.it"));
    QCOMPARE(none.base(QStringLiteral("geofon")), QStringLiteral("https://geofon.gfz.de"));
}

QTEST_GUILESS_MAIN(TestZoneQueries)
#include "tst_zonequeries.moc"
