#include "RefreshFixture.h"
#include "RefreshWait.h"
#include "ScriptedServer.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/status/LatestEventLine.h"
#include "core/stores/HistoryStore.h"
#include "platform/NetworkTransfer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <atomic>

using namespace RefreshFixture;

namespace {

// What Qt and the program printed while a test ran.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages << text;
    if (g_previous)
        g_previous(type, context, text);
}

QString pageFile(const QString &name)
{
    QFile file(QStringLiteral(TEST_DATA "/scanners/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no test page %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// What a refresh leaves behind that the scan decides.
struct Outcome
{
    QList<QStringList> rows;
    QStringList columns;
    QStringList latest;
    QStringList strongest;
    QByteArray history;
};

// A rig whose zone's page is the given text, through the fake downloader, with a real history store.
struct PageRig
{
    PageRig(const QString &zones, const QString &area, const QString &page)
        : rig(QStringLiteral("http://127.0.0.1:9"), nullptr, zones, {.realHistory = true}), history(*rig.history)
    {
        ProgramParts &m = rig.m();
        m.settings().set(LiveSettings::Area, area);
        m.settings().setTicked(LiveSettings::WorldSnapshot, false);
        m.store().storeSetting(SettingsCatalogue::StrongestMagnitude, QStringLiteral("1.5"));
        m.folders().chooseDataFolder();
        address = m.feed().selectFeedUrl(m.settings(), m.servers(), m.clock().now());
        rig.tm->fakeInet.pages.insert(address, page);
        rig.refresh->setScanner(&PageScanner::scan);
    }
    Outcome outcome()
    {
        ProgramParts &m = rig.m();
        Outcome o;
        const EventTable &table = m.eventTable();
        for (int r = 0; r < table.rows(); ++r)
            o.rows << table.rowCells(r);
        for (const EventTable::Column &c : table.columns())
            o.columns << c.caption + QLatin1Char(' ') + QString::number(c.widthTwips);
        o.latest = {m.latestEvent().magnitude(), m.latestEvent().place(), m.latestEvent().timeText(),
                    m.latestEvent().toolTip()};
        for (const auto key : {SettingsCatalogue::StrongestMagnitude, SettingsCatalogue::StrongestPlace,
                               SettingsCatalogue::StrongestTime, SettingsCatalogue::StrongestDate})
            o.strongest << m.store().readSetting(key);
        QFile file(m.folders().historyPath());
        if (file.open(QIODevice::ReadOnly))
            o.history = file.readAll();
        return o;
    }

    RefreshRig rig;
    HistoryStore &history;
    QString address;
};

} // namespace

// Pages of many events: scanned off the GUI thread, and a page past the size cap.
class BigPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { g_messages.clear(); }
    void pageOverTheCap_data();
    void pageOverTheCap();
    void scanOnTheWorkerMatchesScanInPlace_data();
    void scanOnTheWorkerMatchesScanInPlace();
    void requestWhileThePageIsScanned();
};

void BigPagesTest::pageOverTheCap_data()
{
    QTest::addColumn<bool>("declared");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("length declared") << true << false;
    QTest::newRow("length not declared") << false << false;
    QTest::newRow("compressed") << true << true;
}

// A page over 16 MiB is a failed refresh; the status bar says so once, and nothing is printed per read.
void BigPagesTest::pageOverTheCap()
{
    QFETCH(bool, declared);
    QFETCH(bool, compressed);
    ScriptedServer server;
    QVERIFY(server.start());
    NetworkTransfer network(20000);
    RefreshRig rig(server.base(), &network);
    rig.m().settings().setTicked(LiveSettings::WorldSnapshot, false);
    // Rows that differ, so that a compressed page does not pass for an archive bomb.
    QByteArray body;
    QRandomGenerator random(7);
    while (body.size() <= NetworkTransfer::kMaxBody)
        body += "4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|" + QByteArray::number(random.generate64(), 36) + "\n";
    server.setResponder([&](QTcpSocket *socket, const QByteArray &target) {
        if (!target.contains(kLosAngeles)) {
            ScriptedServer::reply(socket, 200, "ok");
            return;
        }
        if (compressed) {
            // A zlib stream without qCompress's length in front: what "deflate" names.
            socket->write(ScriptedServer::answer(200, qCompress(body).mid(4), "Content-Encoding: deflate\r\n"));
            socket->disconnectFromHost();
            return;
        }
        if (declared) {
            ScriptedServer::reply(socket, 200, body);
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
        socket->write(body);
        socket->disconnectFromHost();
    });
    QStringList said;
    connect(&rig.m().statusModel(), &StatusModel::statusChanged, this, [&](int panel, const QString &text) {
        if (panel == 2)
            said << text;
    });

    g_previous = qInstallMessageHandler(keepMessage);
    const bool ended = RefreshWait::refresh(*rig.refresh);
    qInstallMessageHandler(g_previous);
    QVERIFY(ended);

    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].startsWith(QStringLiteral("Download failed ")), qPrintable(said[0]));
    QVERIFY2(said[0].contains(QStringLiteral("the page is larger than 16 MiB")), qPrintable(said[0]));
    QCOMPARE(rig.refresh->lastFailure(), QStringLiteral("the page is larger than 16 MiB"));
    QCOMPARE(rig.m().eventTable().rows(), 0);
    QCOMPARE(rig.recorder.calls, QStringList());
    QCOMPARE(g_messages, QStringList());
}

void BigPagesTest::scanOnTheWorkerMatchesScanInPlace_data()
{
    QTest::addColumn<QString>("zones");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("page");
    const QString pages = QStringLiteral("pages");
    const QString today = QStringLiteral("today");
    QTest::newRow("quake list") << pages << "Los Angeles" << "quake-list-rows.html";
    QTest::newRow("quake list stopping early") << pages << "Los Angeles" << "quake-list-truncated-last-row.html";
    QTest::newRow("region table") << pages << "All Alaska" << "region-table-one-row.html";
    QTest::newRow("map link list") << pages << "Intermountain West" << "map-link-list-rows.html";
    QTest::newRow("map cell list") << pages << "Puerto Rico" << "map-cell-list-rows.html";
    QTest::newRow("world list") << pages << "Worldwide 5+" << "world-list-rows.html";
    QTest::newRow("geojson") << today << "World M2.5+, past day (USGS)" << "usgs-summary-all_hour-2017.geojson";
    QTest::newRow("geojson not json") << today << "World M2.5+, past day (USGS)" << "usgs-geojson-not-json.geojson";
    QTest::newRow("fdsn text") << today << "World, past day (EMSC)" << "fdsn-text-13-columns.txt";
}

// The refresh's scan on the worker leaves the table, the latest event, the strongest event and history.dat as
// the scan on the GUI thread, straight into the table and the sink, left them.
void BigPagesTest::scanOnTheWorkerMatchesScanInPlace()
{
    QFETCH(QString, zones);
    QFETCH(QString, area);
    QFETCH(QString, page);
    const QString text = pageFile(page);

    PageRig worker(zones, area, text);
    QVERIFY(RefreshWait::refresh(*worker.rig.refresh));
    const Outcome viaWorker = worker.outcome();

    PageRig inPlace(zones, area, text);
    ProgramParts &m = inPlace.rig.m();
    m.feed().setFeedRoot(Zones::hostRoot(inPlace.address));
    ScanContext context;
    context.table = &m.eventTable();
    context.sink = inPlace.rig.sink.get();
    context.hits = &inPlace.rig.hits;
    context.hostRoot = m.feed().feedRoot();
    context.eventPageStart = Zones::eventPageStart(m.settings(), m.servers());
    const bool ok = PageScanner::scan(Zones::formatOf(m.settings(), m.servers()), text, context);
    if (ok)
        QVERIFY(inPlace.history.appendHistory());
    const Outcome direct = inPlace.outcome();

    QVERIFY(!direct.columns.isEmpty());
    QCOMPARE(viaWorker.rows, direct.rows);
    QCOMPARE(viaWorker.columns, direct.columns);
    QCOMPARE(viaWorker.latest, direct.latest);
    QCOMPARE(viaWorker.strongest, direct.strongest);
    QCOMPARE(viaWorker.history, direct.history);
    QCOMPARE(worker.rig.refresh->lastFailure().isEmpty(), ok);
}

// While the page is scanned the event loop runs, and a tick or a refresh asked for meanwhile starts nothing,
// as while the page downloads.
void BigPagesTest::requestWhileThePageIsScanned()
{
    PageRig f(QStringLiteral("pages"), QStringLiteral("Los Angeles"), QString::fromLatin1(kPage));
    QSemaphore started;
    QSemaphore release;
    std::atomic<int> scans = 0;
    f.rig.refresh->setScanner([&](Zones::Format format, const QString &page, ScanContext &context) {
        ++scans;
        started.release();
        // Held until the test has asked for more; the limit keeps a broken test from hanging.
        release.tryAcquire(1, 20000);
        return scanTestPage(format, page, context);
    });
    QSignalSpy ended(f.rig.refresh.get(), &RefreshCycle::refreshEnded);
    f.rig.refresh->refreshNow();
    QTRY_VERIFY_WITH_TIMEOUT(started.available() > 0, 20000);

    int ticks = 0;
    QTimer other;
    connect(&other, &QTimer::timeout, this, [&] { ++ticks; });
    other.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);
    const qsizetype requests = f.rig.tm->fakeInet.requests.size();
    f.rig.refresh->refreshNow();
    f.rig.refresh->tick();
    QVERIFY(f.rig.refresh->busy());
    QCOMPARE(f.rig.tm->fakeInet.requests.size(), requests);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(f.rig.m().eventTable().rows(), 0);

    release.release();
    QVERIFY(ended.wait(20000));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(scans.load(), 1);
    QCOMPARE(f.rig.m().eventTable().rows(), 2);
    QCOMPARE(f.rig.m().latestEvent().magnitude(), QStringLiteral("4.0"));
    QVERIFY(!f.rig.refresh->busy());
}

QTEST_MAIN(BigPagesTest)
#include "tst_bigpages.moc"
