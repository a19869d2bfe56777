#include "FakeAlarm.h"
#include "FakeEventSink.h"
#include "FakeHitSink.h"
#include "HttpTestServer.h"
#include "FakeVendor.h"
#include "FakeWindowHub.h"
#include "OpenBoxes.h"
#include "RefreshPlugs.h"
#include "ServiceRecorder.h"
#include "Await.h"
#include "TestModule.h"
#include "WindowServices.h"
#include "VendorTestServer.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "app/LookupBridge.h"
#include "core/feeds/EventAddress.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/Zones.h"
#include "core/refresh/RefreshCycle.h"
#include "core/online/LinkOpener.h"
#include "gui/main/MainWindow.h"
#include "core/online/VendorProtocol.h"
#include "platform/DesktopLinkLauncher.h"
#include "platform/NetworkTransfer.h"
#include "core/stores/EventLog.h"
#include "core/stores/HistoryStore.h"
#include "gui/compact/ShortBar.h"
#include "gui/compact/SquareBar.h"
#include "gui/compact/LongTag.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kAlaska = QStringLiteral("All Alaska");
const QString kAlaskaPage = QStringLiteral("https://www.aeic.alaska.edu/quakes/ak123.html");
// Each value stands 10 characters after its label, up to the next "<".
const QString kEventPage = QStringLiteral("<tr><td>Latitude:</td> <td>61.234</td></tr>"
                                          "<tr><td>Longitude:</td> <td>-150.5</td></tr>"
                                          "<tr><td>Depth:</td> <td>33.1 km</td></tr>");

struct Links
{
    Links()
        : opener(test.m().linkServices(test.links))
    {
        test.m().folders().dataFolder() = test.m().folders().dataFolderPath();
        test.m().feed().setFeedRoot(QStringLiteral("https://www.pnsn.org/"));
    }
    QStringList opened() const
    {
        QStringList list;
        for (const QUrl &u : test.links.opened)
            list << QString::fromUtf8(u.toEncoded());
        return list;
    }
    // Two quake-list rows in the event table, one in the history list.
    void quakeRows()
    {
        EventTable &table = test.m().eventTable();
        table.setEventColumns(EventTable::ListLayout);
        table.addRow({"4.5", "07/18/2007", "12:34:56", "34.12", "-118.45", "10.0", "LA", "recenteqs/Quakes/ci1.htm"});
        table.addRow({"3.1", "07/18/2007", "11:00:00", "34.50", "-118.00", "5.0", "LA", "recenteqs/Quakes/ci2.htm"});
        history.setEventColumns(EventTable::ListLayout);
        history.addRow({"2.0", "07/17/2007", "10:00:00", "47.6", "-122.3", "1.0", "SEA", "recenteqs/Quakes/uw9.htm"});
        opener.setHistoryList(&history);
    }
    void alaskaRow(const QString &page = kAlaskaPage)
    {
        test.m().settings().set(LiveSettings::Area, kAlaska);
        EventTable &table = test.m().eventTable();
        table.setEventColumns(EventTable::RegionLayout);
        table.addRow({"3.2", "07/18/2007 12:00", "Anchorage", page, "", "", ""});
        opener.setSelected(LinkService::EventList, table.index(0, 0));
    }

    TestModule test;
    LinkOpener opener;
    EventTable history;
};

// The program's own road from a zone's page to the address a look-up opens: a loopback server holds the zone
// pages, the real refresh cycle and scanners fill the event table and the history list, and the windows' commands
// go through the link opener as the program wires them.
struct Program
{
    // today: "[Feeds] zones = today", every event service on the loopback server (the providers' web sites,
    // which show the events' pages, keep their own addresses: nothing is downloaded from them).
    explicit Program(bool today = false)
    {
        if (!server.start() || !mirror.start())
            qFatal("no loopback server");
        ServerConfig servers = today ? ServerConfig() : TestModule::pagesServers();
        for (const char *key : {"pasadena", "usgs_wr", "pnsn", "aeic", "utah", "ceri", "lcsn", "neic", "prsn", "emsc",
                                "usgs_events", "geonet", "ingv", "geofon"})
            servers.setBase(QLatin1String(key), server.base());
        test = std::make_unique<TestModule>(&inet, servers);
        ProgramParts &m = test->m();
        m.folders().chooseDataFolder();
        history.reset(new HistoryStore(m.makeHistoryStore()));
        links = std::make_unique<LinkOpener>(m.linkServices(test->links));
        links->setHistoryList(&history->list());
        vendor = std::make_unique<FakeVendor>(m.identity(), m.inet());
        refresh = std::make_unique<RefreshCycle>(RefreshPlugs{.eventSink = sink,
                                                              .hitSink = hits,
                                                              .history = *history,
                                                              .eventLog = stores,
                                                              .vendor = *vendor,
                                                              .snapshot = stores}
                                                     .servicesOf(m, *test->alert));
    }
    ProgramParts &m() { return test->m(); }
    // The main window's look-ups, as the program wires them.
    LookupBridge lookups()
    {
        LookupBridge bridge(*links, *vendor, m().eventTable());
        bridge.setHistoryList(&history->list());
        return bridge;
    }
    // "{base}" and "{mirror}": the two servers' addresses; "{https}": the zone's server named with https.
    QString expand(QString text) const
    {
        return text.replace(QLatin1String("{base}"), server.base())
            .replace(QLatin1String("{mirror}"), mirror.base())
            .replace(QLatin1String("{https}"), QStringLiteral("https://127.0.0.1:%1").arg(server.port()));
    }
    // Serves the page at the zone's path and refreshes that zone twice, so that the history list ends with a
    // copy of the newest row. False when no rows came in.
    bool refreshZone(const QString &zone, const QByteArray &path, const QString &page)
    {
        server.route(path, {200, expand(page).toUtf8()});
        m().settings().set(LiveSettings::Area, zone);
        for (int i = 0; i < 2; ++i) {
            m().statusModel().setStatus(2, QString());
            refresh->refreshNow();
            if (!QTest::qWaitFor([this] { return !m().statusModel().status(2).isEmpty(); }, 5000))
                return false;
        }
        refresh->stopTimer();
        return m().eventTable().rows() > 0 && history->list().rowCount() > 0;
    }
    QStringList opened()
    {
        QStringList list;
        for (const QUrl &u : test->links.opened)
            list << QString::fromUtf8(u.toEncoded());
        test->links.opened.clear();
        return list;
    }

    HttpTestServer server;
    // A second loopback server (another port, so another origin), for the addresses off the zone's server.
    HttpTestServer mirror;
    NetworkTransfer inet{5000};
    std::unique_ptr<TestModule> test;
    std::unique_ptr<HistoryStore> history;
    std::unique_ptr<LinkOpener> links;
    // The refresh's other plug-ins: nothing of theirs is looked at.
    FakeEventSink sink;
    FakeHitSink hits;
    ServiceRecorder stores;
    std::unique_ptr<FakeVendor> vendor;
    std::unique_ptr<RefreshCycle> refresh;
};

QString scannerPage(const char *file)
{
    QFile f(QStringLiteral(SCANNER_PAGES "/") + QLatin1String(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One event of a GeoJSON summary feed whose page is `url`.
QString geoJsonFeed(const QString &url)
{
    return QStringLiteral("{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":"
                          "{\"mag\":4.6,\"place\":\"12 km NE of Ridgecrest, CA\",\"time\":1512342790490,\"url\":\"%1\"},"
                          "\"geometry\":{\"type\":\"Point\",\"coordinates\":[-117.5,35.7,8.5]},\"id\":\"ci1\"}]}")
        .arg(url);
}

// A real reply of an event service (tests/data/fdsn/README.md says where each comes from).
QString serviceReply(const QString &file)
{
    QFile f(QStringLiteral(TEST_DATA "/") + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QByteArray kGeoJsonPath = "/earthquakes/feed/v1.0/summary/all_hour.geojson";
const QString kGeoJsonZone = QStringLiteral("World, past hour (USGS)");

// Opens the newest event's page every way the program offers, as the program wires the callers, and tells what
// each opened ("caller: address"); status: status panel 1 after the event table's More Info.
QStringList openEveryWay(Program &p, int historyRow, QString &status)
{
    ProgramParts &m = p.m();
    FakeWindowHub hub;
    LookupBridge lookups = p.lookups();
    ShortBar shortBar(WindowServices::compact(m, *p.refresh, *p.links), hub);
    LongTag longTag(WindowServices::compact(m, *p.refresh, *p.links), hub);
    SquareBar squareBar(WindowServices::compact(m, *p.refresh, *p.links), hub);
    p.refresh->stopTimer();
    FakeAlarm alarm;
    QuakeAlertWindow alertWindow(WindowServices::alertWindow(m, *p.links, alarm));
    alertWindow.show();
    p.opened();

    QStringList seen;
    const auto record = [&](const QString &caller) {
        for (const QString &address : p.opened())
            seen << caller + QStringLiteral(": ") + address;
    };
    lookups.openEventInfo({LinkService::EventList, 0, historyRow});
    record(QStringLiteral("event table, More Info"));
    status = m.statusModel().status(1);
    lookups.openEventInfo({LinkService::HistoryList, 0, historyRow});
    record(QStringLiteral("history list, More Info"));
    shortBar.action(QStringLiteral("mnuRecentWW"))->trigger();
    record(QStringLiteral("short bar, newest event's More Info"));
    QTest::mouseClick(shortBar.tag(1), Qt::LeftButton);
    record(QStringLiteral("short bar tag"));
    QTest::mouseClick(longTag.lastTag(1), Qt::LeftButton);
    record(QStringLiteral("long tag"));
    squareBar.action(QStringLiteral("mnuInfo"))->trigger();
    record(QStringLiteral("square bar"));
    QTest::mouseClick(alertWindow.magnitudeLabel(), Qt::LeftButton);
    record(QStringLiteral("alert"));

    return seen;
}

// The callers of openEveryWay, each opening the address; the newest event's More Info of the short bar only when
// the newest row links its page in column 8; the alert last, opening alert.
QStringList everyCaller(const QString &address, bool newestLink, const QString &alert)
{
    QStringList expected;
    for (const char *caller : {"event table, More Info", "history list, More Info",
                               "short bar, newest event's More Info", "short bar tag", "long tag", "square bar"}) {
        const bool newest = QLatin1String(caller).startsWith(QLatin1String("short bar, newest"));
        if (!address.isEmpty() && (newestLink || !newest))
            expected << QLatin1String(caller) + QStringLiteral(": ") + address;
    }
    if (!alert.isEmpty())
        expected << QStringLiteral("alert: ") + alert;
    return expected;
}

} // namespace

class LinksTest : public QObject
{
    Q_OBJECT
private slots:
    void pageAddresses_data();
    void pageAddresses();
    void ownFiles();
    void globalLookups_data();
    void globalLookups();
    void eventInfo_data();
    void eventInfo();
    void eventAddress_data();
    void eventAddress();
    void eventPagesThroughEveryCaller_data();
    void eventPagesThroughEveryCaller();
    void providerPages_data();
    void providerPages();
    void magnitudeTypeLeavesStoredFiles_data();
    void magnitudeTypeLeavesStoredFiles();
    void regionLookupsPerMode_data();
    void regionLookupsPerMode();
    void alaskaEventPage_data();
    void alaskaEventPage();
    void mapsQuery();
    void alaskaOnDemand_data();
    void alaskaOnDemand();
    void pageOffsets_data();
    void pageOffsets();
    void desktopLauncher();
    void updateNotice_data();
    void updateNotice();
};

void LinksTest::pageAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https event page") << "https://earthquake.usgs.gov/earthquakes/eventpage/us1" << true;
    QTest::newRow("http with port") << "http://127.0.0.1:8080/x.html?a=1" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("relative path") << "recenteqs/Quakes/ci1.htm" << false;
    QTest::newRow("rooted path") << "/etc/passwd" << false;
    QTest::newRow("user-info") << "http://user:secret@evil.example/" << false;
    QTest::newRow("user name only") << "https://user@evil.example/" << false;
    QTest::newRow("no host") << "https:///nohost" << false;
    QTest::newRow("other scheme") << "ftp://ftp.example/x" << false;
    QTest::newRow("blank in host") << "http://a b/" << false;
    QTest::newRow("empty") << "" << false;
}

void LinksTest::pageAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    Links l;
    l.opener.openPageLink(address);
    QCOMPARE(l.test.links.opened.size(), opened ? 1 : 0);
    // And openLink, the way for the program's own addresses, is no wider for them.
    l.opener.openLink(address);
    QCOMPARE(l.test.links.opened.size(), opened ? 2 : 0);
}

void LinksTest::ownFiles()
{
    Links l;
    const ProgramParts &m = l.test.m();
    l.opener.openLink(m.folders().helpPath());
    l.opener.openLink(m.folders().logPath());
    l.opener.openLink(QStringLiteral("/etc/passwd"));
    l.opener.openLink(m.folders().dataFolder() + QStringLiteral("/help.html"));
    QCOMPARE(l.test.links.opened, QList<QUrl>({QUrl::fromLocalFile(m.folders().helpPath()), QUrl::fromLocalFile(m.folders().logPath())}));
    QVERIFY(m.folders().helpPath().startsWith(m.folders().locations().shareFolder.section(QLatin1Char('/'), 0, -2)));
    l.opener.openHomePage();
    QCOMPARE(l.opened().mid(2), QStringList(1, QStringLiteral("https://vendor.tremorlight.invalid/tremorlight/")));
}

void LinksTest::globalLookups_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("near coast of peru")
        << "Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00"
        << QStringList{"https://en.wikipedia.org/wiki/Special:Search/NEAR%20COAST%20OF%20PERU",
                       "https://www.google.com/search?q=NEAR%20COAST%20OF%20PERU%2Bsite:en.wikipedia.org"};
    QTest::newRow("place cannot steer the address")
        << "Mag: 4.0  Where: A/../B?x=1&y#z  Time: 1"
        << QStringList{"https://en.wikipedia.org/wiki/Special:Search/A%2F..%2FB%3Fx%3D1%26y%23z",
                       "https://www.google.com/search?q=A%2F..%2FB%3Fx%3D1%26y%23z%2Bsite:en.wikipedia.org"};
    QTest::newRow("before the first snapshot") << "" << QStringList{};
    QTest::newRow("no colon after the magnitude") << "N/A" << QStringList{};
    QTest::newRow("no time") << "Mag: 5.1  Where: PERU" << QStringList{};
    QTest::newRow("no place") << "Mag: 5.1  Where:  Time: 12:00" << QStringList{};
}

void LinksTest::globalLookups()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, opened);
    Links l;
    l.test.m().statusModel().setGlobalMonitor({caption, QString(), QString()});
    l.opener.consultWiki();
    l.opener.wikiThroughGoogle();
    QCOMPARE(l.opened(), opened);
    QCOMPARE(l.test.m().statusModel().status(1).isEmpty(), !opened.isEmpty());
}

void LinksTest::eventInfo_data()
{
    QTest::addColumn<bool>("alaska");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("link");
    QTest::newRow("event table") << false << int(LinkService::EventList)
                                 << "https://www.pnsn.org/recenteqs/Quakes/ci2.htm";
    QTest::newRow("history list") << false << int(LinkService::HistoryList)
                                  << "https://www.pnsn.org/recenteqs/Quakes/uw9.htm";
    QTest::newRow("alaska uses the event table") << true << int(LinkService::HistoryList) << kAlaskaPage;
}

void LinksTest::eventInfo()
{
    QFETCH(bool, alaska);
    QFETCH(int, clicked);
    QFETCH(QString, link);
    Links l;
    l.quakeRows();
    l.opener.openEventInfo();
    QVERIFY(l.test.links.opened.isEmpty());
    QVERIFY(!l.test.m().statusModel().status(1).isEmpty());
    if (alaska)
        l.alaskaRow();
    else
        l.opener.setSelected(LinkService::EventList, l.test.m().eventTable().index(1, 0));
    l.opener.setSelected(LinkService::HistoryList, l.history.index(0, 0));
    l.opener.setClickedList(clicked);
    QCOMPARE(l.opener.eventInfoLink(), link);
    l.opener.openEventInfo();
    QCOMPARE(l.opened(), QStringList{link});
    // A new page empties the table: the selection does not carry over to other rows.
    l.test.m().eventTable().clearRows();
    l.opener.setClickedList(LinkService::EventList);
    QCOMPARE(l.opener.eventInfoLink(), QString());
}

void LinksTest::eventAddress_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    const QString root = QStringLiteral("http://127.0.0.1:8080/");
    QTest::newRow("path") << root << "recenteqs/Quakes/ci1.htm" << "http://127.0.0.1:8080/recenteqs/Quakes/ci1.htm";
    QTest::newRow("rooted path") << root << "/recenteqs_sub/ak3.html" << "http://127.0.0.1:8080/recenteqs_sub/ak3.html";
    QTest::newRow("path with query") << root << "fdsnws/event/1/query?format=text&eventid=a"
                                     << "http://127.0.0.1:8080/fdsnws/event/1/query?format=text&eventid=a";
    QTest::newRow("root without its slash") << "http://127.0.0.1:8080" << "/a.html" << "http://127.0.0.1:8080/a.html";
    QTest::newRow("same host, http") << root << "http://127.0.0.1:8080/earthquakes/eventpage/ci1"
                                     << "http://127.0.0.1:8080/earthquakes/eventpage/ci1";
    QTest::newRow("same host, https") << root << "https://127.0.0.1:8080/earthquakes/eventpage/ci1"
                                      << "https://127.0.0.1:8080/earthquakes/eventpage/ci1";
    QTest::newRow("other host") << root << "https://earthquake.usgs.gov/earthquakes/eventpage/us1"
                                << "https://earthquake.usgs.gov/earthquakes/eventpage/us1";
    QTest::newRow("scheme in capitals") << root << "HTTPS://earthquake.usgs.gov/x" << "HTTPS://earthquake.usgs.gov/x";
    QTest::newRow("other host, root's scheme") << "https://www.aeic.alaska.edu/" << "//mirror.example/ak3.html"
                                               << "https://mirror.example/ak3.html";
    // Other schemes stand as written: the opener's check then refuses them.
    QTest::newRow("other scheme") << root << "javascript:alert(1)" << "javascript:alert(1)";
    QTest::newRow("colon after a slash is a path") << root << "a/b:c.html" << "http://127.0.0.1:8080/a/b:c.html";
    QTest::newRow("colon first is a path") << root << ":x" << "http://127.0.0.1:8080/:x";
    QTest::newRow("no link") << root << "" << "";
    QTest::newRow("path before any page") << "" << "recenteqs/Quakes/ci1.htm" << "";
    QTest::newRow("whole address before any page") << "" << "https://earthquake.usgs.gov/x"
                                                   << "https://earthquake.usgs.gov/x";
}

void LinksTest::eventAddress()
{
    QFETCH(QString, root);
    QFETCH(QString, link);
    QTEST(EventAddress::resolve(root, link), "address");
}

void LinksTest::eventPagesThroughEveryCaller_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("newestLink");
    QTest::newRow("quake list, path") << "Los Angeles" << QByteArray("/recenteqs/Maps/Los_Angeles.html")
                                      << scannerPage("quake-list-rows.html")
                                      << "{base}/recenteqs/Quakes/ci14312345.html" << true;
    QTest::newRow("map-cell list, rooted path")
        << "Puerto Rico" << QByteArray("/recenteqs/eqs_all.htm") << scannerPage("map-cell-list-rows.html")
        << "{base}/recenteqs/Quakes/pr07123.html" << true;
    // The service's row names its event by id: the provider's own page of it, not the service's reply.
    QTest::newRow("event service, the provider's page")
        << "World, past day (EMSC)" << QByteArray("/fdsnws/event/1/query") << scannerPage("fdsn-text-13-columns.txt")
        << "https://www.seismicportal.eu/eventdetails.html?unid=20171203_0000123" << true;
    // The map-link list zones keep their 2007 pages in this mode.
    QTest::newRow("map-link list, path") << "Intermountain West" << QByteArray("/req2webdir/recenteqs/Quakes/quakes0.html")
                                         << scannerPage("map-link-list-rows.html") << "{base}/req2webdir/recenteqs/Quakes/uu10001.html" << true;
    QTest::newRow("feed, event on its own host") << kGeoJsonZone << kGeoJsonPath
                                                 << geoJsonFeed("{base}/earthquakes/eventpage/ci1")
                                                 << "{base}/earthquakes/eventpage/ci1" << true;
    QTest::newRow("feed, same host by https") << kGeoJsonZone << kGeoJsonPath
                                              << geoJsonFeed("{https}/earthquakes/eventpage/ci1")
                                              << "{https}/earthquakes/eventpage/ci1" << true;
    // A servers file that points the feed at a mirror: the events still name the agency's own pages.
    QTest::newRow("feed on a mirror, events on the agency's host")
        << kGeoJsonZone << kGeoJsonPath << geoJsonFeed("https://earthquake.usgs.gov/earthquakes/eventpage/us1")
        << "https://earthquake.usgs.gov/earthquakes/eventpage/us1" << true;
    QTest::newRow("feed, event on another http host") << kGeoJsonZone << kGeoJsonPath
                                                      << geoJsonFeed("{mirror}/earthquakes/eventpage/ci1")
                                                      << "{mirror}/earthquakes/eventpage/ci1" << true;
    // The region table writes its event pages as paths on its own server.
    QTest::newRow("region table, rooted path")
        << kAlaska << QByteArray("/recenteqs_sub/") << scannerPage("region-table-rows.html")
        << "{base}/recenteqs_sub/ak3.html" << false;
    // An event that names no page opens nothing, not the server's root page.
    QTest::newRow("event service, event without id")
        << "World, past day (EMSC)" << QByteArray("/fdsnws/event/1/query")
        << "#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|MagType|Magnitude|"
           "MagAuthor|EventLocationName\n"
           "|2017-12-03T23:13:10.49|40.3700|-122.1272|7.9|EMSC|EMSC-RTS|EMSC|123|md|1.93|EMSC|NORTHERN CALIFORNIA\n"
        << "" << false;
}

void LinksTest::eventPagesThroughEveryCaller()
{
    QFETCH(QString, zone);
    QFETCH(QByteArray, path);
    QFETCH(QString, page);
    QFETCH(QString, event);
    QFETCH(bool, newestLink);
    QVERIFY(!page.isEmpty());
    Program p;
    QVERIFY(p.refreshZone(zone, path, page));
    ProgramParts &m = p.m();
    const QString zonePage = Zones::selectFeedUrl(m.settings(), m.servers());
    // The history list's last row is the copy of the newest event that the second refresh added.
    const int historyRow = p.history->list().rowCount() - 1;
    QCOMPARE(p.history->list().index(historyRow, 6).data().toString(), m.eventTable().cell(0, 6));

    QString status;
    const QStringList seen = openEveryWay(p, historyRow, status);
    QCOMPARE(status, event.isEmpty() ? QStringLiteral("Event page not available") : QString());
    // The alert opens the zone's page of 2007, the same way. A feed's page names the time to the second, which
    // may have turned since it was read above.
    const QString zonePageAfter = Zones::selectFeedUrl(m.settings(), m.servers());
    const bool turned = !seen.isEmpty() && seen.last() == QStringLiteral("alert: ") + zonePageAfter;
    QCOMPARE(seen, everyCaller(p.expand(event), newestLink, turned ? zonePageAfter : zonePage));
}

void LinksTest::providerPages_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("type");
    const QString usgs = QStringLiteral("scanners/usgs-summary-all_hour-2017.geojson");
    // The USGS rows carry their page (properties.url), the text services' rows only the event's id.
    const QString usgsPage = QStringLiteral("https://earthquake.usgs.gov/earthquakes/eventpage/nc72934355");
    QTest::newRow("USGS, Los Angeles") << "Los Angeles" << usgs << usgsPage << "md";
    QTest::newRow("USGS, All Alaska") << kAlaska << usgs << usgsPage << "md";
    QTest::newRow("USGS, Intermountain West") << "Intermountain West" << usgs << usgsPage << "md";
    QTest::newRow("USGS, typed position") << "" << usgs << usgsPage << "md";
    QTest::newRow("EMSC") << "Europe-Mediterranean (EMSC)" << "fdsn/emsc-text-2016.txt"
                          << "https://www.seismicportal.eu/eventdetails.html?unid=20160508_0000129" << "ml";
    QTest::newRow("EMSC, today's feed zone") << "World, past day (EMSC)" << "fdsn/emsc-text-2016.txt"
                                             << "https://www.seismicportal.eu/eventdetails.html?unid=20160508_0000129"
                                             << "ml";
    QTest::newRow("GeoNet") << "New Zealand (GeoNet)" << "fdsn/geonet-text-2016.txt"
                            << "https://www.geonet.org.nz/earthquake/2016p858000" << "MLv";
    QTest::newRow("INGV") << "Italy (INGV)" << "fdsn/ingv-text-2024.txt" << "https://terremoti.ingv.it/event/40271581"
                          << "Md";
    QTest::newRow("GEOFON") << "Germany (GEOFON)" << "fdsn/geofon-text-2020.txt"
                            << "https://geofon.gfz.de/eqinfo/event.php?id=gfz2020smye" << "Mw";
}

// Today's services, one real reply row per provider: every caller opens the provider's page of the event, the
// alert too (the zone's address is a query reply), and the magnitude's tooltip names its type.
void LinksTest::providerPages()
{
    QFETCH(QString, zone);
    QFETCH(QString, reply);
    QFETCH(QString, event);
    QFETCH(QString, type);
    const QString page = serviceReply(reply);
    QVERIFY(!page.isEmpty());
    Program p(true);
    if (zone.isEmpty()) {
        p.m().settings().set(LiveSettings::Latitude, QStringLiteral("34"));
        p.m().settings().set(LiveSettings::Longitude, QStringLiteral("118"));
    }
    QVERIFY(p.refreshZone(zone, "/fdsnws/event/1/query", page));
    ProgramParts &m = p.m();
    const EventTable &table = m.eventTable();
    QCOMPARE(table.layout(), int(EventTable::ListLayout));
    QCOMPARE(table.data(table.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("Type: ") + type);
    QCOMPARE(table.magnitudeType(0), type);
    // The cell itself stays the number the lists sort and the stores write.
    QVERIFY(!table.data(table.index(0, 0)).toString().contains(type));
    QCOMPARE(table.data(table.index(0, 6), Qt::ToolTipRole).toString(), table.cell(0, 6));

    QString status;
    const QStringList seen = openEveryWay(p, p.history->list().rowCount() - 1, status);
    QCOMPARE(status, QString());
    QCOMPARE(seen, everyCaller(event, true, event));
}

void LinksTest::magnitudeTypeLeavesStoredFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("USGS GeoJSON") << int(Zones::UsgsGeoJson) << "scanners/usgs-summary-all_hour-2017.geojson"
                                  << "\"magType\"";
    for (const char *file : {"fdsn/emsc-text-2016.txt", "fdsn/geonet-text-2016.txt", "fdsn/ingv-text-2024.txt",
                             "fdsn/geofon-text-2020.txt"})
        QTest::newRow(file) << int(Zones::FdsnText) << file << "|MagType|";
}

// The type is kept past the table's columns: history.dat and the event log write the same records with it as
// the same reply without it.
void LinksTest::magnitudeTypeLeavesStoredFiles()
{
    QFETCH(int, format);
    QFETCH(QString, reply);
    QFETCH(QString, typeName);
    const QString withType = serviceReply(reply);
    QVERIFY(withType.contains(typeName));
    QString withoutType = withType;
    withoutType.replace(typeName, QString(typeName).replace(QLatin1String("MagType"), QLatin1String("Kind"))
                                      .replace(QLatin1String("magType"), QLatin1String("kind")));
    const auto stored = [&](const QString &page, QString &firstType) {
        TestModule t;
        ProgramParts &m = t.m();
        HistoryStore history = m.makeHistoryStore();
        EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
        ScanContext context;
        context.table = &t.m().eventTable();
        context.timeZone = QTimeZone::utc();
        context.hostRoot = QStringLiteral("https://127.0.0.1/");
        if (!PageScanner::scan(Zones::Format(format), page, context))
            return QStringList{context.error};
        QStringList records;
        for (int row = 0; row < context.table->rows(); ++row)
            records << history.historyRecord(row) << log.logLine(row);
        firstType = context.table->magnitudeType(0);
        return records;
    };
    QString typed;
    QString untyped;
    const QStringList records = stored(withType, typed);
    QVERIFY(records.size() >= 2);
    QVERIFY(!typed.isEmpty());
    QCOMPARE(stored(withoutType, untyped), records);
    QCOMPARE(untyped, QString());
}

void LinksTest::regionLookupsPerMode_data()
{
    QTest::addColumn<bool>("today");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("downloads");
    QTest::newRow("All Alaska, pages: the region table, positions from the event page")
        << false << kAlaska << QByteArray("/recenteqs_sub/") << scannerPage("region-table-rows.html")
        << int(EventTable::RegionLayout) << "{base}/recenteqs_sub/ak3.html"
        << "https://maps.google.com/maps?near=61.234%2C-150.5" << QStringList{"/recenteqs_sub/ak3.html"};
    QTest::newRow("All Alaska, today: the standard rows, positions in them")
        << true << kAlaska << QByteArray("/fdsnws/event/1/query")
        << serviceReply(QStringLiteral("scanners/usgs-summary-all_hour-2017.geojson")) << int(EventTable::ListLayout)
        << "https://earthquake.usgs.gov/earthquakes/eventpage/nc72934355"
        << "https://maps.google.com/maps?near=40.3699989%2C-122.1271667" << QStringList{};
    QTest::newRow("Intermountain West, pages: the map-link list")
        << false << "Intermountain West" << QByteArray("/req2webdir/recenteqs/Quakes/quakes0.html")
        << scannerPage("map-link-list-rows.html") << int(EventTable::ListLayout)
        << "{base}/req2webdir/recenteqs/Quakes/uu10001.html" << "https://maps.google.com/maps?near=40.123%2C-111.456"
        << QStringList{};
    QTest::newRow("Intermountain West, today: the standard rows")
        << true << "Intermountain West" << QByteArray("/fdsnws/event/1/query")
        << serviceReply(QStringLiteral("scanners/usgs-summary-all_hour-2017.geojson")) << int(EventTable::ListLayout)
        << "https://earthquake.usgs.gov/earthquakes/eventpage/nc72934355"
        << "https://maps.google.com/maps?near=40.3699989%2C-122.1271667" << QStringList{};
}

// The lookups that compare the zone's text: the region table's columns only where the region table is read.
void LinksTest::regionLookupsPerMode()
{
    QFETCH(bool, today);
    QFETCH(QString, zone);
    QFETCH(QByteArray, path);
    QFETCH(QString, page);
    QFETCH(int, layout);
    QFETCH(QString, info);
    QFETCH(QString, map);
    QFETCH(QStringList, downloads);
    Program p(today);
    p.server.route("/recenteqs_sub/ak3.html", {200, kEventPage.toUtf8()});
    QVERIFY(p.refreshZone(zone, path, page));
    ProgramParts &m = p.m();
    QCOMPARE(m.eventTable().layout(), layout);
    QCOMPARE(Zones::regionRows(m.settings(), m.servers()), layout == int(EventTable::RegionLayout));
    LookupBridge lookups = p.lookups();
    p.server.clearTargets();
    p.opened();
    // The region table's map lookup reads the event's page first: its answer comes from the event loop.
    lookups.openMapQuery({LinkService::EventList, 0, -1});
    QTRY_VERIFY_WITH_TIMEOUT(!p.test->links.opened.isEmpty(), 10000);
    QCOMPARE(p.opened(), QStringList{map});
    // More Info works on the history list's row unless the region table's zone says the event table.
    lookups.openEventInfo({LinkService::EventList, 0, -1});
    QTRY_VERIFY_WITH_TIMEOUT(!p.test->links.opened.isEmpty(), 10000);
    QCOMPARE(p.opened(), QStringList{p.expand(info)});
    QStringList targets;
    for (const QByteArray &t : p.server.targets())
        targets << QString::fromUtf8(t);
    QCOMPARE(targets, downloads);
}

void LinksTest::alaskaEventPage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("onMirror");
    QTest::addColumn<QString>("address");
    QTest::newRow("rooted path") << "/recenteqs_sub/ak3.html" << false << "{base}/recenteqs_sub/ak3.html";
    QTest::newRow("path") << "recenteqs_sub/ak3.html" << false << "{base}/recenteqs_sub/ak3.html";
    QTest::newRow("whole address on another host")
        << "{mirror}/recenteqs_sub/ak3.html" << true << "{mirror}/recenteqs_sub/ak3.html";
}

void LinksTest::alaskaEventPage()
{
    QFETCH(QString, link);
    QFETCH(bool, onMirror);
    QFETCH(QString, address);
    Program p;
    HttpTestServer &eventServer = onMirror ? p.mirror : p.server;
    eventServer.route("/recenteqs_sub/ak3.html", {200, kEventPage.toUtf8()});
    const QString page = scannerPage("region-table-rows.html").replace(QStringLiteral("/recenteqs_sub/ak3.html"), link);
    QVERIFY(p.refreshZone(kAlaska, "/recenteqs_sub/", page));
    ProgramParts &m = p.m();
    LookupBridge lookups = p.lookups();
    p.server.clearTargets();
    p.opened();

    // "Open in Google Maps" reads the coordinates from the event's page, the left click the depth as well.
    // Both answer after the page's download.
    lookups.openMapQuery({LinkService::EventList, 0, -1});
    QTRY_VERIFY_WITH_TIMEOUT(!p.test->links.opened.isEmpty(), 10000);
    QCOMPARE(p.opened(), QStringList{"https://maps.google.com/maps?near=61.234%2C-150.5"});
    QCOMPARE(m.eventTable().cell(0, 4), QStringLiteral("61.234"));
    Await<bool> read;
    lookups.readEventPage(0, read.signal());
    QVERIFY(read.wait());
    QCOMPARE(m.eventTable().cell(0, 6), QStringLiteral("33.1 km"));
    QCOMPARE(m.statusModel().status(1), QString());
    QCOMPARE(eventServer.targets(), QList<QByteArray>(2, "/recenteqs_sub/ak3.html"));
    if (onMirror)
        QCOMPARE(p.server.targets(), QList<QByteArray>{});
    lookups.openEventInfo({LinkService::EventList, 0, -1});
    QCOMPARE(p.opened(), QStringList{p.expand(address)});
}

void LinksTest::mapsQuery()
{
    Links l;
    l.quakeRows();
    l.opener.openInMaps();
    QVERIFY(l.test.links.opened.isEmpty());
    l.opener.setSelected(LinkService::EventList, l.test.m().eventTable().index(0, 0));
    l.opener.setSelected(LinkService::HistoryList, l.history.index(0, 0));
    l.opener.openInMaps();
    l.opener.setClickedList(LinkService::HistoryList);
    l.opener.openInMaps();
    QCOMPARE(l.opened(), QStringList({"https://maps.google.com/maps?near=34.12%2C-118.45",
                                      "https://maps.google.com/maps?near=47.6%2C-122.3"}));
}

void LinksTest::alaskaOnDemand_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("map");
    QTest::newRow("event page") << kAlaskaPage << kEventPage << "https://maps.google.com/maps?near=61.234%2C-150.5";
    QTest::newRow("empty page") << kAlaskaPage << QString() << QString();
    QTest::newRow("no < after the value") << kAlaskaPage << "Latitude:0123456789 61.2" << QString();
    QTest::newRow("page address is a file") << "file:///etc/passwd" << kEventPage << QString();
}

void LinksTest::alaskaOnDemand()
{
    QFETCH(QString, address);
    QFETCH(QString, page);
    QFETCH(QString, map);
    Links l;
    l.test.fakeInet.pages.insert(address, page);
    l.alaskaRow(address);
    // Each look-up ends when its download has: with a link opened, or with panel 1 saying why not.
    const auto lookUp = [&] {
        const qsizetype before = l.test.links.opened.size();
        l.test.m().statusModel().setStatus(1, QString());
        l.opener.openInMaps();
        return QTest::qWaitFor(
            [&] { return l.test.links.opened.size() > before || !l.test.m().statusModel().status(1).isEmpty(); }, 10000);
    };
    QVERIFY(lookUp());
    QVERIFY(lookUp());
    const auto fill = [&] {
        Await<bool> filled;
        l.opener.fillAlaskaRow(0, filled.done());
        return filled.wait() && filled.value();
    };
    const EventTable &table = l.test.m().eventTable();
    if (map.isEmpty()) {
        QVERIFY(l.test.links.opened.isEmpty());
        QVERIFY(!l.test.m().statusModel().status(1).isEmpty());
        QVERIFY(!fill());
        QCOMPARE(table.cell(0, 4), QString());
        // Only web addresses are downloaded.
        QCOMPARE(l.test.fakeInet.requests.isEmpty(), !address.startsWith(QLatin1String("https:")));
        return;
    }
    // The first look-up fills the row; the second uses it without a download.
    QCOMPARE(l.opened(), QStringList(2, map));
    QCOMPARE(l.test.fakeInet.requests, QStringList{address});
    QCOMPARE(table.cell(0, 4), QStringLiteral("61.234"));
    QCOMPARE(table.cell(0, 5), QStringLiteral("-150.5"));
    // The left-click details download every time and bring the depth as the page writes it.
    QVERIFY(fill());
    QCOMPARE(table.cell(0, 6), QStringLiteral("33.1 km"));
    QCOMPARE(l.test.fakeInet.requests.size(), 2);
}

void LinksTest::pageOffsets_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("read");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<QString>("depth");
    QTest::newRow("ten characters after each label") << kEventPage << true << 61.234f << -150.5f << "33.1 km";
    QTest::newRow("labels missing read from the page's start")
        << QStringLiteral("xxxxxxxxxxxxxxxxxx12.5<xxxxxxxxxxxxx") << true << 12.5f << 2.5f << "xxx12.5";
    QTest::newRow("value without <") << QStringLiteral("Latitude:0123456789 61.2") << false << 0.f << 0.f
                                     << QString();
}

void LinksTest::pageOffsets()
{
    QFETCH(QString, page);
    QFETCH(bool, read);
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    QFETCH(QString, depth);
    const std::optional<LinkOpener::Coordinates> at = LinkOpener::parseEventCoordinates(page);
    QCOMPARE(at.has_value(), read);
    if (!read)
        return;
    QCOMPARE(at->latitude, latitude);
    QCOMPARE(at->longitude, longitude);
    QCOMPARE(LinkOpener::parseEventDepth(page).value_or(QString()), depth);
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

void LinksTest::desktopLauncher()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    DesktopLinkLauncher launcher;
    QVERIFY(launcher.open(QUrl(QStringLiteral("https://earthquake.usgs.gov/"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://earthquake.usgs.gov/"))});
}

void LinksTest::updateNotice_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opened");
    QTest::newRow("newer, OK") << "329" << int(QMessageBox::Ok) << true;
    QTest::newRow("newer, Cancel") << "329" << int(QMessageBox::Cancel) << false;
    QTest::newRow("not newer") << "3.3" << int(QMessageBox::Ok) << false;
}

void LinksTest::updateNotice()
{
    QFETCH(QString, version);
    QFETCH(int, button);
    QFETCH(bool, opened);
    VendorTestServer server;
    QVERIFY(server.start());
    server.version = version;
    ServerConfig servers;
    servers.setBase(QStringLiteral("vendor"), server.base());
    NetworkTransfer inet(5000);
    TestModule test(&inet, servers);
    VendorProtocol vendor = test.m().makeVendorProtocol();
    LinkOpener links(test.m().linkServices(test.links));
    // The check as the main window runs it, through the program's look-ups.
    LookupBridge lookups(links, vendor, test.m().eventTable());
    ServiceRecorder snapshot;
    MainWindow main(WindowServices::mainWindow(test.m(), test.refresh, links, vendor, snapshot), *test.alert, nullptr,
                    &lookups);
    // The check answers after its download; the box, when there is one, comes then and is left open.
    QSignalSpy downloaded(&inet, &Transfer::finished);
    main.checkForUpdate();
    QVERIFY(downloaded.wait(10000));
    if (version == QLatin1String("329")) {
        QTRY_VERIFY_WITH_TIMEOUT(OpenBoxes::only(), 5000);
        QMessageBox *box = OpenBoxes::only();
        QCOMPARE(box->windowTitle(), QStringLiteral("Software Update"));
        QCOMPARE(box->text(), QStringLiteral("A new version of Tremorlight is available.\n"
                                             "Press Ok to open Tremorlight website"));
        QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(test.links.opened.isEmpty());
        box->button(QMessageBox::StandardButton(button))->click();
    }
    QVERIFY(OpenBoxes::shown().isEmpty());
    QCOMPARE(test.links.opened, opened ? QList<QUrl>{QUrl(server.base() + QStringLiteral("/tremorlight/"))}
                                       : QList<QUrl>{});
}

QTEST_MAIN(LinksTest)
#include "tst_links.moc"
