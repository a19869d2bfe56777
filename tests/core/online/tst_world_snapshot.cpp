#include "Await.h"
#include "FakeHitSink.h"
#include "HttpTestServer.h"
#include "TestModule.h"
#include "core/feeds/ScanContext.h"
#include "core/online/WorldSnapshot.h"
#include "core/feeds/HitSink.h"
#include "core/feeds/EventTable.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/GlobalMonitor.h"

#include <QtTest>

namespace {

const QByteArray kGeoJson = "/earthquakes/feed/v1.0/summary/all_hour.geojson";
const QByteArray kWorldList = "/eqcenter/recenteqsww/Quakes/quakes_all.php";

// The USGS server on loopback: `empties` empty answers, then the pages in turn (the last one repeats).
struct Usgs
{
    Usgs()
    {
        server.start();
        server.setHandler([this](const QByteArray &, const QByteArray &) {
            ++requests;
            if (empties > 0) {
                --empties;
                return HttpTestServer::Reply{200, QByteArray(), "text/plain"};
            }
            const QByteArray page = pages.value(qMin(served++, int(pages.size()) - 1));
            if (page == "RESET")
                return HttpTestServer::Reply{200, {}, {}, HttpTestServer::Reply::Reset};
            return HttpTestServer::Reply{200, page, "application/json"};
        });
    }
    ServerConfig servers(const QString &feed = QString()) const
    {
        ServerConfig s;
        s.setBase(QStringLiteral("neic"), server.base());
        if (!feed.isEmpty())
            s.setFeed(QStringLiteral("world_snapshot"), feed);
        return s;
    }
    HttpTestServer server;
    int empties = 0;
    int requests = 0;
    int served = 0;
    QList<QByteArray> pages{"EVENT Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00"};
};

// A snapshot against that server, with a scanner that reads "EVENT <caption>", "NONE" (no event) or
// anything else (a broken page).
struct Snapshot
{
    explicit Snapshot(Usgs &usgs, const QString &feed = QString())
        : inet(5000),
          test(&inet, usgs.servers(feed)),
          snapshot(test.m().servers(), test.m().inet(), test.m().statusModel(), test.m().eventTable(), hits)
    {
        snapshot.setRetryPauseMs(5);
        snapshot.setScanner([this](Zones::Format format, QStringView page, ScanContext &context) -> bool {
            formats << format;
            modeDuringScan << snapshot.snapshotMode();
            if (!context.snapshotMode || !context.globalMonitor)
                return false;
            if (page.startsWith(u"EVENT ")) {
                context.globalMonitor->caption = page.mid(6).toString();
                context.globalMonitor->tag = QStringLiteral("https://earthquake.usgs.gov/earthquakes/eventpage/x");
                return true;
            }
            return page == u"NONE";
        });
        QObject::connect(&test.m().statusModel(), &StatusModel::busyChanged, [this](bool busy) { pointer << busy; });
    }
    NetworkTransfer inet;
    TestModule test;
    FakeHitSink hits;
    WorldSnapshot snapshot;
    QList<Zones::Format> formats;
    QList<bool> modeDuringScan;
    QList<bool> pointer;
};

// One snapshot, waited for until it is over.
bool snap(WorldSnapshot &snapshot)
{
    Await<bool> over;
    snapshot.refreshWorldSnapshot(over.signal());
    return over.wait(30000);
}

} // namespace

class WorldSnapshotTest : public QObject
{
    Q_OBJECT
private slots:
    void source_data();
    void source();
    void emptyPages_data();
    void emptyPages();
    void refreshLink();
    void failuresKeepTheLine_data();
    void failuresKeepTheLine();
    void secondSnapshotDuringThePause();
    void realPagesFillTheLineAndTheHitMap_data();
    void realPagesFillTheLineAndTheHitMap();
};

void WorldSnapshotTest::source_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("format");
    QTest::newRow("default") << QString() << kGeoJson << int(Zones::UsgsGeoJson);
    QTest::newRow("geojson") << "geojson" << kGeoJson << int(Zones::UsgsGeoJson);
    QTest::newRow("world list") << "world-list" << kWorldList << int(Zones::WorldList);
}

void WorldSnapshotTest::source()
{
    QFETCH(QString, feed);
    QFETCH(QByteArray, path);
    QFETCH(int, format);
    Usgs usgs;
    Snapshot s(usgs, feed);
    QVERIFY(snap(s.snapshot));
    QCOMPARE(usgs.server.targets(), QList<QByteArray>{path});
    QCOMPARE(s.formats, QList<Zones::Format>{Zones::Format(format)});
}

void WorldSnapshotTest::emptyPages_data()
{
    QTest::addColumn<int>("empties");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("filled");
    QTest::newRow("page at once") << 0 << 1 << true;
    QTest::newRow("three empty answers") << 3 << 4 << true;
    QTest::newRow("eleven empty answers") << 11 << 12 << true;
    QTest::newRow("twelve empty answers give up") << 12 << 12 << false;
    QTest::newRow("endless empty answers give up") << 1000 << 12 << false;
}

void WorldSnapshotTest::emptyPages()
{
    QFETCH(int, empties);
    QFETCH(int, requests);
    QFETCH(bool, filled);
    Usgs usgs;
    usgs.empties = empties;
    Snapshot s(usgs);
    QVERIFY(snap(s.snapshot));
    QCOMPARE(usgs.requests, requests);
    QCOMPARE(s.test.m().statusModel().globalMonitor().caption.isEmpty(), !filled);
    QCOMPARE(s.snapshot.lineShown(), filled);
    QCOMPARE(s.snapshot.refreshLinkEnabled(), !filled);
    QCOMPARE(s.pointer, QList<bool>({true, false}));
    QVERIFY(!s.snapshot.snapshotMode());
    // The flag is up only while the scanner reads the page.
    QCOMPARE(s.modeDuringScan, filled ? QList<bool>{true} : QList<bool>{});
}

void WorldSnapshotTest::refreshLink()
{
    Usgs usgs;
    usgs.pages = {"NONE", "EVENT Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00", "NONE"};
    Snapshot s(usgs);
    QSignalSpy shown(&s.snapshot, &WorldSnapshot::lineShownChanged);
    QSignalSpy link(&s.snapshot, &WorldSnapshot::refreshLinkEnabledChanged);
    QVERIFY(!s.snapshot.lineShown());
    QVERIFY(!s.snapshot.refreshLinkEnabled());

    // No event: the line stays empty, is shown all the same, and "Refresh" is offered.
    QVERIFY(snap(s.snapshot));
    QVERIFY(s.snapshot.lineShown());
    QVERIFY(s.snapshot.refreshLinkEnabled());
    QCOMPARE(shown.count(), 1);

    // The link's retry finds an event and the link goes off.
    s.snapshot.refreshLinkClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!s.test.m().statusModel().globalMonitor().caption.isEmpty(), 10000);
    QCOMPARE(s.test.m().statusModel().globalMonitor().caption, QStringLiteral("Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00"));
    QVERIFY(!s.snapshot.refreshLinkEnabled());

    // A later page without events keeps the last line: the link stays off.
    QVERIFY(snap(s.snapshot));
    QVERIFY(!s.snapshot.refreshLinkEnabled());
    QCOMPARE(link.count(), 2);
    QCOMPARE(shown.count(), 1);
}

void WorldSnapshotTest::failuresKeepTheLine_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("busyAnswers");
    QTest::newRow("broken page") << QByteArray("<html>garbage") << 0;
    QTest::newRow("connection reset") << QByteArray("RESET") << 0;
    QTest::newRow("transfer control stays busy") << QByteArray() << -1;
}

void WorldSnapshotTest::failuresKeepTheLine()
{
    QFETCH(QByteArray, page);
    QFETCH(int, busyAnswers);
    Usgs usgs;
    if (busyAnswers != 0) {
        // The module's downloader is a fake that never gets idle.
        TestModule test(nullptr, usgs.servers());
        test.fakeInet.busyAnswers = busyAnswers;
        FakeHitSink hits;
        WorldSnapshot snapshot(test.m().servers(), test.m().inet(), test.m().statusModel(), test.m().eventTable(),
                               hits);
        QVERIFY(snap(snapshot));
        QVERIFY(test.fakeInet.requests.isEmpty());
        QVERIFY(!snapshot.snapshotMode());
        QVERIFY(!snapshot.lineShown());
        return;
    }
    usgs.pages = {"EVENT Mag: 4.0  Where: FIJI  Time: 01:00", page};
    Snapshot s(usgs);
    QVERIFY(snap(s.snapshot));
    s.pointer.clear();
    QVERIFY(snap(s.snapshot));
    QCOMPARE(s.test.m().statusModel().globalMonitor().caption, QStringLiteral("Mag: 4.0  Where: FIJI  Time: 01:00"));
    QCOMPARE(s.pointer, QList<bool>({true, false}));
    QVERIFY(!s.snapshot.snapshotMode());
    QVERIFY(!s.snapshot.refreshLinkEnabled());
}

void WorldSnapshotTest::secondSnapshotDuringThePause()
{
    // The first snapshot pauses after an empty answer; a second one started meanwhile gets the page and ends
    // the pause, so the first one asks again at once instead of hanging on a stopped timer.
    Usgs usgs;
    usgs.empties = 1;
    Snapshot s(usgs);
    s.snapshot.setRetryPauseMs(120000);
    bool secondDone = false;
    // Started once the first has had its empty answer (after it, only the pause lets events run), not
    // after a fixed time: a second download while the first still runs cancels the first.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (usgs.requests != 1 || s.inet.busy())
            return;
        poll.stop();
        s.snapshot.refreshWorldSnapshot([&secondDone] { secondDone = true; });
    });
    poll.start();
    QVERIFY(snap(s.snapshot));
    QTRY_VERIFY_WITH_TIMEOUT(secondDone, 10000);
    QCOMPARE(usgs.requests, 3);
    QCOMPARE(s.modeDuringScan, QList<bool>({true, true}));
    QVERIFY(!s.snapshot.snapshotMode());
}

void WorldSnapshotTest::realPagesFillTheLineAndTheHitMap_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("world list") << "world-list" << "world-list-rows.html" << kWorldList;
    QTest::newRow("GeoJSON feed") << "geojson" << "usgs-summary-all_hour-2017.geojson" << kGeoJson;
}

// The real scanners on saved pages, served at the USGS paths.
void WorldSnapshotTest::realPagesFillTheLineAndTheHitMap()
{
    QFETCH(QString, feed);
    QFETCH(QString, file);
    QFETCH(QByteArray, path);
    QFile page(QStringLiteral(SCANNER_PAGES "/") + file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    HttpTestServer server;
    QVERIFY(server.start());
    server.route(path, HttpTestServer::Reply{200, page.readAll(), "text/html"});
    ServerConfig servers;
    servers.setBase(QStringLiteral("neic"), server.base());
    servers.setFeed(QStringLiteral("world_snapshot"), feed);
    NetworkTransfer inet(5000);
    TestModule test(&inet, servers);
    FakeHitSink hits;
    WorldSnapshot snapshot(test.m().servers(), test.m().inet(), test.m().statusModel(), test.m().eventTable(), hits);
    QVERIFY(snap(snapshot));
    QCOMPARE(server.targets(), QList<QByteArray>{path});
    const GlobalMonitor line = test.m().statusModel().globalMonitor();
    QVERIFY2(line.caption.contains(QLatin1String("Mag")), qPrintable(line.caption));
    QVERIFY(!line.tag.isEmpty());
    // The list's rooted links name a page on the list's own host.
    if (feed == QLatin1String("world-list"))
        QVERIFY2(line.tag.startsWith(server.base() + QStringLiteral("/eqcenter/recenteqsww/")), qPrintable(line.tag));
    QCOMPARE(hits.hits.size(), 1);
    QCOMPARE(hits.newHits, QList<bool>{true});
    QVERIFY(!hits.hits[0].value(7).isEmpty());
    QVERIFY(!snapshot.snapshotMode());
    // The snapshot never touches the event table.
    QCOMPARE(test.m().eventTable().rows(), 0);
}

QTEST_GUILESS_MAIN(WorldSnapshotTest)
#include "tst_world_snapshot.moc"
