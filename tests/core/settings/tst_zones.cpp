#include "TestModule.h"
#include "core/feeds/Zones.h"

#include <QtTest>

class TestZones : public QObject
{
    Q_OBJECT
private slots:
    void listIsTheFixedList();
    void selectFeedUrl_data();
    void selectFeedUrl();
    void formatByZoneText_data();
    void formatByZoneText();
    void hostRoot_data();
    void hostRoot();
    void serversFile();
    void regionHolds_data();
    void regionHolds();
};

void TestZones::listIsTheFixedList()
{
    const QStringList texts = Zones::texts();
    QVERIFY(texts.size() >= 25);
    QCOMPARE(texts.value(0), QStringLiteral("* CALIFORNIA (State)"));
    QCOMPARE(texts.value(14), QStringLiteral("All Alaska"));
    QCOMPARE(texts.value(22), QStringLiteral("Worlwide <5"));
    QCOMPARE(texts.value(24), QStringLiteral("Puerto Rico"));
    int headings = 0;
    for (int i = 0; i < 25; ++i)
        headings += Zones::isHeading(texts[i]);
    QCOMPARE(headings, 6);
}

void TestZones::selectFeedUrl_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("latLong");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("expected");
    const QString p = QStringLiteral("http://pasadena.wr.usgs.gov");
    QTest::newRow("Los Angeles") << "Los Angeles" << false << "" << "" << p + "/recenteqs/Maps/Los_Angeles.html";
    QTest::newRow("Salinas equals San Jose") << "Salinas, CA" << false << "" << "" << p + "/recenteqs/Maps/121-37.html";
    QTest::newRow("position 33/117 equals San Diego") << "" << false << "33" << "117" << p + "/recenteqs/Maps/117-33.html";
    QTest::newRow("Lat/Long wins over the zone") << "All Alaska" << true << "61" << "-150"
                                                 << p + "/recenteqs/Maps/-150-61.html";
    QTest::newRow("non-numeric boxes give 0-0") << "" << false << "north" << "west" << p + "/recenteqs/Maps/0-0.html";
    QTest::newRow("heading keeps the address") << "* ALASKA" << false << "" << "" << "";
    QTest::newRow("lower case selects nothing") << "los angeles" << false << "" << "" << "";
    QTest::newRow("default text selects nothing") << "Area Select" << false << "" << "" << "";
    QTest::newRow("Alaska") << "All Alaska" << false << "" << "" << "https://www.aeic.alaska.edu/recenteqs_sub/";
    QTest::newRow("worldwide") << "Worldwide 5+" << false << "" << ""
                               << "https://earthquake.usgs.gov/eqcenter/recenteqsww/Quakes/quakes_big.php";
}

void TestZones::selectFeedUrl()
{
    QFETCH(QString, zone);
    QFETCH(bool, latLong);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    TestModule t;
    LiveSettings &s = t.m().settings();
    s.set(LiveSettings::Area, zone);
    s.setTicked(LiveSettings::LatLong, latLong);
    s.set(LiveSettings::Latitude, lat);
    s.set(LiveSettings::Longitude, lon);
    QTEST(Zones::selectFeedUrl(s, t.m().servers()), "expected");
}

void TestZones::formatByZoneText_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("format");
    QTest::newRow("All Alaska") << "All Alaska" << int(Zones::RegionTable);
    QTest::newRow("Intermountain West") << "Intermountain West" << int(Zones::MapLinkList);
    QTest::newRow("NorthEastern") << "NorthEastern" << int(Zones::MapLinkList);
    QTest::newRow("Puerto Rico") << "Puerto Rico" << int(Zones::MapCellList);
    QTest::newRow("Worlwide <5") << "Worlwide <5" << int(Zones::WorldList);
    QTest::newRow("Worldwide 5+") << "Worldwide 5+" << int(Zones::WorldList);
    QTest::newRow("Seattle") << "Seattle Area" << int(Zones::QuakeList);
    QTest::newRow("empty") << "" << int(Zones::QuakeList);
    QTest::newRow("heading") << "* ALASKA" << int(Zones::QuakeList);
}

void TestZones::formatByZoneText()
{
    QFETCH(QString, zone);
    QTEST(int(Zones::formatOf(zone)), "format");
}

void TestZones::hostRoot_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("root");
    QTest::newRow("http page") << "http://pasadena.wr.usgs.gov/recenteqs/Maps/Los_Angeles.html"
                               << "http://pasadena.wr.usgs.gov/";
    QTest::newRow("https with port") << "https://127.0.0.1:8080/a/b.html" << "https://127.0.0.1:8080/";
    QTest::newRow("no path") << "http://example.invalid" << "http://example.invalid";
}

void TestZones::hostRoot()
{
    QFETCH(QString, address);
    QTEST(Zones::hostRoot(address), "root");
}

void TestZones::serversFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tremorlight-servers.conf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Servers]\npasadena=http://127.0.0.1:8080/\nvendor=https://vendor.example.org\ntransfer_timeout=5\n"
            "search_client=abc\nemsc_push=ws://127.0.0.1:9000/standing_order/websocket\n");
    f.close();
    const ServerConfig c = ServerConfig::fromFile(path);
    QCOMPARE(c.base("pasadena"), QStringLiteral("http://127.0.0.1:8080"));
    QCOMPARE(c.base("vendor"), QStringLiteral("https://vendor.example.org"));
    QCOMPARE(c.base("pnsn"), QStringLiteral("https://www.pnsn.org"));
    QCOMPARE(c.transferTimeoutSeconds(), 5);
    QCOMPARE(c.searchClient(), QStringLiteral("abc"));
    QCOMPARE(c.base("emsc_push"), QStringLiteral("ws://127.0.0.1:9000/standing_order/websocket"));
    const ServerConfig none = ServerConfig::fromFile(dir.filePath("missing.conf"));
    QCOMPARE(none.base("vendor"), QStringLiteral("https://vendor.tremorlight.invalid"));
    QCOMPARE(none.transferTimeoutSeconds(), 60);
    QCOMPARE(none.base("emsc_push"), QStringLiteral("wss://www.seismicportal.eu/standing_order/websocket"));
}

void TestZones::regionHolds_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("inside");
    QTest::newRow("world zone, anywhere") << "World, past day (EMSC)" << -60.0 << -20.0 << true;
    QTest::newRow("Japan, Tokyo") << "Japan (EMSC)" << 35.7 << 139.7 << true;
    QTest::newRow("Japan, Turkey") << "Japan (EMSC)" << 40.1 << 28.5 << false;
    QTest::newRow("Japan, on its edge") << "Japan (EMSC)" << 46.0 << 150.0 << true;
    // The Alaska box reaches past -180: the Aleutians at 172 degrees east are inside.
    QTest::newRow("Alaska, Aleutians east of the date line") << "All Alaska" << 52.9 << 172.5 << true;
    QTest::newRow("Alaska, Anchorage") << "All Alaska" << 61.2 << -149.9 << true;
    QTest::newRow("Alaska, Kamchatka") << "All Alaska" << 53.0 << 158.6 << false;
    QTest::newRow("a heading") << "* ALASKA" << 61.2 << -149.9 << false;
    QTest::newRow("no zone") << "" << 61.2 << -149.9 << false;
}

void TestZones::regionHolds()
{
    QFETCH(QString, zone);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, inside);
    const std::optional<Zones::Region> region = Zones::regionOf(zone);
    QCOMPARE(region && Zones::contains(*region, latitude, longitude), inside);
}

QTEST_GUILESS_MAIN(TestZones)
#include "tst_zones.moc"
