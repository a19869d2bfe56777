#include "../feeds/FdsnTestService.h"
#include "GzipPieces.h"
#include "HttpTestServer.h"
#include "RefreshFixture.h"
#include "RefreshWait.h"
#include "TransferWait.h"

#include "core/feeds/EventTable.h"
#include "platform/NetworkTransfer.h"

#include <QFile>
#include <QLocale>
#include <QTimeZone>
#include <QtTest>

using namespace RefreshFixture;

// What the program asks of a server and what it makes of the answers: conditional requests, compressed
// answers, its name, and the waits a server asks for.
class PoliteClientTest : public QObject
{
    Q_OBJECT
private slots:
    void conditionalRequest_data();
    void conditionalRequest();
    void requestHeadersAndCompression_data();
    void requestHeadersAndCompression();
    void hourOfAutoRefresh();
    void notModifiedKeepsOrRestoresTheRows_data();
    void notModifiedKeepsOrRestoresTheRows();
    void answerSetsTheNextRefresh_data();
    void answerSetsTheNextRefresh();
};

namespace {

const QByteArray kDate = "Wed, 18 Jul 2007 14:00:00 GMT";
const QString kZone = QStringLiteral("Puerto Rico");
// The start of the hour the tests run in, on the fake clock.
const QDateTime kHour(QDate(2007, 7, 18), QTime(14, 0), QTimeZone::utc());

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList rowsOf(const EventTable &table)
{
    QStringList rows;
    for (int r = 0; r < table.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.cell(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A rig in today's mode on one zone of the USGS service, refreshing every 100 ticks of 100 ms (10 s).
struct PoliteRig
{
    // realHistory: history.dat is written, by the program's history store.
    explicit PoliteRig(const QByteArray &reply, bool realHistory = false) : service(FdsnTestService::Usgs, reply)
    {
        if (!service.start())
            qFatal("no loopback server");
        rig = std::make_unique<RefreshRig>(service.base(), &network, QStringLiteral("today"),
                                           RefreshRig::Options{.realHistory = realHistory});
        rig->tm->clock.time = kHour;
        m().settings().set(LiveSettings::Area, kZone);
        m().settings().set(LiveSettings::Refresh, QStringLiteral("100"));
        m().settings().setTicked(LiveSettings::WorldSnapshot, false);
        rig->refresh->takeIntervalFromBox();
        rig->refresh->setScanner([this](Zones::Format format, const QString &page, ScanContext &context) {
            ++scans;
            return scanTestPage(format, page, context);
        });
    }
    ProgramParts &m() { return rig->m(); }
    QDateTime now() const { return rig->tm->clock.time; }

    FdsnTestService service;
    NetworkTransfer network{5000};
    std::unique_ptr<RefreshRig> rig;
    int scans = 0;
};

} // namespace

void PoliteClientTest::conditionalRequest_data()
{
    QTest::addColumn<int>("firstStatus");
    QTest::addColumn<QByteArray>("validators");
    QTest::addColumn<QByteArray>("ifNoneMatch");
    QTest::addColumn<QByteArray>("ifModifiedSince");
    QTest::addColumn<int>("secondStatus");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("notModified");
    QTest::addColumn<QString>("body");
    const QByteArray both = "ETag: \"v1\"\r\nLast-Modified: " + kDate + "\r\n";
    QTest::newRow("ETag and Last-Modified, not modified")
        << 200 << both << QByteArray("\"v1\"") << kDate << 304 << true << true << "first";
    QTest::newRow("ETag only, not modified")
        << 200 << QByteArray("ETag: W/\"v1\"\r\n") << QByteArray("W/\"v1\"") << QByteArray() << 304 << true << true
        << "first";
    QTest::newRow("Last-Modified only, not modified")
        << 200 << "Last-Modified: " + kDate + "\r\n" << QByteArray() << kDate << 304 << true << true << "first";
    QTest::newRow("changed page") << 200 << both << QByteArray("\"v1\"") << kDate << 200 << true << false << "second";
    QTest::newRow("asked, then a busy server")
        << 200 << both << QByteArray("\"v1\"") << kDate << 503 << false << false << "";
    // A 304 nobody asked for is no page.
    QTest::newRow("no validators, a 304 not asked for")
        << 200 << QByteArray() << QByteArray() << QByteArray() << 304 << false << false << "";
    QTest::newRow("validators of an error page, a 304 not asked for")
        << 404 << both << QByteArray() << QByteArray() << 304 << false << false << "";
}

// The validators of a 200 answer go with the next request of the same address; its 304 hands the page back.
void PoliteClientTest::conditionalRequest()
{
    QFETCH(int, firstStatus);
    QFETCH(QByteArray, validators);
    QFETCH(int, secondStatus);
    QFETCH(bool, ok);
    QFETCH(bool, notModified);
    QFETCH(QString, body);
    HttpTestServer server;
    int asked = 0;
    server.setHandler([&](const QByteArray &, const QByteArray &) {
        ++asked;
        HttpTestServer::Reply reply{asked == 1 ? firstStatus : secondStatus, asked == 1 ? "first" : "second"};
        if (reply.status == 304)
            reply.body.clear();
        reply.headers = validators;
        return reply;
    });
    QVERIFY(server.start());
    NetworkTransfer inet(5000);
    const QString address = server.base() + QStringLiteral("/fdsnws/event/1/query?format=text");
    QCOMPARE(TransferWait::result(inet, address).status, firstStatus);
    const TransferResult second = TransferWait::result(inet, address);
    QCOMPARE(server.heads().size(), 2);
    QTEST(HttpTestServer::headerOf(server.heads().at(1), "If-None-Match"), "ifNoneMatch");
    QTEST(HttpTestServer::headerOf(server.heads().at(1), "If-Modified-Since"), "ifModifiedSince");
    QCOMPARE(second.status, secondStatus);
    QCOMPARE(second.ok(), ok);
    QCOMPARE(second.notModified, notModified);
    QCOMPARE(second.body.value_or(QString()), body);
    QCOMPARE(second.error.isEmpty(), ok);

    // Another address of the same server asks nothing.
    TransferWait::result(inet, server.base() + QStringLiteral("/other"));
    QCOMPARE(HttpTestServer::headerOf(server.heads().constLast(), "If-None-Match"), QByteArray());
    QCOMPARE(HttpTestServer::headerOf(server.heads().constLast(), "If-Modified-Since"), QByteArray());
}

void PoliteClientTest::requestHeadersAndCompression_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("page");
    const QString text = QStringLiteral("4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|Los Angeles\n").repeated(50);
    QTest::newRow("plain") << QByteArray() << text.toUtf8() << text;
    QTest::newRow("gzip") << QByteArray("gzip") << GzipPieces::zeros(4096) << QString(4096, QChar(0));
    // HTTP's "deflate" is the zlib stream; qCompress puts the length in front of one.
    QTest::newRow("deflate") << QByteArray("deflate") << qCompress(text.toUtf8()).mid(4) << text;
}

// Every request names the program and its version and asks for a compressed answer, which arrives unpacked.
void PoliteClientTest::requestHeadersAndCompression()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, sent);
    HttpTestServer server;
    HttpTestServer::Reply reply{200, sent, "text/plain; charset=utf-8"};
    if (!encoding.isEmpty())
        reply.headers = "Content-Encoding: " + encoding + "\r\n";
    server.route("/page", reply);
    QVERIFY(server.start());
    NetworkTransfer inet(5000);
    inet.setUserAgent(NetworkTransfer::userAgentFor(QStringLiteral(TREMORLIGHT_VERSION)));
    const TransferResult result = TransferWait::result(inet, server.base() + QStringLiteral("/page"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QTEST(*result.body, "page");
    const QByteArray head = server.heads().value(0);
    QCOMPARE(HttpTestServer::headerOf(head, "User-Agent"), QByteArray("Tremorlight/" TREMORLIGHT_VERSION));
    const QByteArray accepted = HttpTestServer::headerOf(head, "Accept-Encoding");
    QVERIFY2(accepted.contains("gzip") && accepted.contains("deflate"), accepted.constData());
}

// An hour of auto refresh on one zone whose events change twice: one whole download at the start and one per
// change, "not modified" otherwise, and a "not modified" changes neither the rows, nor the history file, nor the
// caption; the status line tells the time of the refresh.
void PoliteClientTest::hourOfAutoRefresh()
{
    PoliteRig p(kPage, true);
    QVERIFY(p.m().folders().ensureDataFolder());
    const QString historyFile = p.m().folders().historyPath();
    const QDateTime end = kHour.addSecs(3600 - 30);
    const QList<QDateTime> changes{kHour.addSecs(20 * 60), kHour.addSecs(40 * 60)};
    QByteArray reply = kPage;
    int refreshes = 0;
    int unchanged = 0;
    qsizetype nextChange = 0;
    while (p.now() < end) {
        if (nextChange < changes.size() && p.now() >= changes[nextChange]) {
            ++nextChange;
            reply = "4.5|2007/07/18|" + p.now().toString(QStringLiteral("HH:mm:ss")).toLatin1()
                    + "|18.0|-66.0|10.0|Puerto Rico\n" + reply;
            p.service.setReply(reply);
        }
        const QStringList rows = rowsOf(p.m().eventTable());
        const QByteArray historyBefore = fileBytes(historyFile);
        const QString caption = p.m().statusModel().caption();
        const int notModifiedBefore = p.service.notModifiedReplies();
        const int scansBefore = p.scans;
        QCOMPARE(p.rig->tickUntil(1, 200).size(), 1);
        ++refreshes;
        const QString at = p.now().toString(QStringLiteral("HH:mm:ss"));
        QCOMPARE(p.m().statusModel().status(2), QStringLiteral("Last Refresh: ") + at);
        if (p.service.notModifiedReplies() > notModifiedBefore) {
            ++unchanged;
            QCOMPARE(p.scans, scansBefore);
            QCOMPARE(rowsOf(p.m().eventTable()), rows);
            QCOMPARE(fileBytes(historyFile), historyBefore);
            QCOMPARE(p.m().statusModel().caption(), caption);
        } else {
            QCOMPARE(p.scans, scansBefore + 1);
        }
    }
    QCOMPARE(p.service.fullReplies(), 1 + int(changes.size()));
    QCOMPARE(p.service.notModifiedReplies(), refreshes - p.service.fullReplies());
    QCOMPARE(unchanged, p.service.notModifiedReplies());
    // One refresh every 10 seconds of the hour.
    QVERIFY2(refreshes >= 350, qPrintable(QString::number(refreshes)));
    // The last change's rows are the table's and the history file's.
    QCOMPARE(p.m().eventTable().rows(), 4);
    QCOMPARE(fileBytes(historyFile).count('\n'), 4);
}

void PoliteClientTest::notModifiedKeepsOrRestoresTheRows_data()
{
    QTest::addColumn<bool>("emptyTheList");
    QTest::newRow("rows kept") << false;
    // The auto refresh switch empties the list before its refresh: the rows come back from the kept page.
    QTest::newRow("list emptied") << true;
}

void PoliteClientTest::notModifiedKeepsOrRestoresTheRows()
{
    QFETCH(bool, emptyTheList);
    PoliteRig p(kPage);
    QVERIFY(RefreshWait::refresh(*p.rig->refresh));
    const QStringList rows = rowsOf(p.m().eventTable());
    QCOMPARE(rows.size(), 2);
    if (emptyTheList)
        p.m().eventTable().setEventColumns(EventTable::StartLayout);
    p.rig->tm->clock.time = kHour.addSecs(60);
    QVERIFY(RefreshWait::refresh(*p.rig->refresh));
    QCOMPARE(p.service.fullReplies(), 1);
    QCOMPARE(p.service.notModifiedReplies(), 1);
    QCOMPARE(p.m().statusModel().status(2), QStringLiteral("Last Refresh: 14:01:00"));
    QCOMPARE(rowsOf(p.m().eventTable()), rows);
    QCOMPARE(p.scans, emptyTheList ? 2 : 1);
    QVERIFY(!p.rig->refresh->nextTry().isValid());
}

void PoliteClientTest::answerSetsTheNextRefresh_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("retryAfterSeconds");
    QTest::addColumn<bool>("asDate");
    QTest::addColumn<int>("gapTicks");
    QTest::addColumn<QString>("statusStart");
    // Ticks of 100 ms; the normal period and the first wait after a failure are 100 ticks (10 s).
    QTest::newRow("page") << 200 << -1 << false << 100 << "Last Refresh";
    QTest::newRow("no events (204)") << 204 << -1 << false << 100 << "Last Refresh";
    QTest::newRow("refused query (400)") << 400 << -1 << false << 100 << "Download failed";
    QTest::newRow("busy (503), no Retry-After") << 503 << -1 << false << 100 << "Download failed";
    QTest::newRow("busy (503), Retry-After seconds") << 503 << 300 << false << 3000 << "Download failed";
    QTest::newRow("too many requests (429), Retry-After seconds") << 429 << 120 << false << 1200 << "Download failed";
    // The date is a whole second; the refresh failed 100 ms after kHour.
    QTest::newRow("too many requests (429), Retry-After date") << 429 << 200 << true << 1999 << "Download failed";
    QTest::newRow("busy (503), Retry-After shorter than the wait") << 503 << 2 << false << 100 << "Download failed";
}

// The tick at which the next refresh starts after an answer: a server's Retry-After holds it back.
void PoliteClientTest::answerSetsTheNextRefresh()
{
    QFETCH(int, status);
    QFETCH(int, retryAfterSeconds);
    QFETCH(bool, asDate);
    QFETCH(QString, statusStart);
    PoliteRig p{QByteArray()};
    // The first refresh starts on the first tick (the counter is on a multiple of 10 that has reached the count).
    p.rig->refresh->setCounter(100);
    if (status != 200) {
        HttpTestServer::Reply reply{status, status == 204 ? QByteArray() : QByteArray("Error"), "text/plain"};
        if (retryAfterSeconds >= 0)
            reply.headers = "Retry-After: "
                            + (asDate ? QLocale::c()
                                            .toString(kHour.addSecs(retryAfterSeconds),
                                                      QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
                                            .toLatin1()
                                      : QByteArray::number(retryAfterSeconds))
                            + "\r\n";
        p.service.answerNext(reply);
    } else {
        p.service.setReply(kPage);
    }
    QCOMPARE(p.rig->tickUntil(1, 10), QList<int>{1});
    QVERIFY2(p.m().statusModel().status(2).startsWith(statusStart), qPrintable(p.m().statusModel().status(2)));
    // The ticks after the first refresh until the next one starts.
    const QList<int> next = p.rig->tickUntil(1, 4000);
    QCOMPARE(next.size(), 1);
    QTEST(next[0], "gapTicks");
    const QList<QByteArray> targets = p.service.targets();
    QCOMPARE(std::count_if(targets.begin(), targets.end(),
                           [](const QByteArray &t) { return t.startsWith("/fdsnws/event/1/query"); }),
             2);
}

QTEST_GUILESS_MAIN(PoliteClientTest)
#include "tst_politeclient.moc"
