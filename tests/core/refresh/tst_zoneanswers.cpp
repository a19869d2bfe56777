#include "RefreshWait.h"
#include "HttpTestServer.h"
#include "RefreshFixture.h"

#include "core/feeds/EventTable.h"
#include "platform/NetworkTransfer.h"

#include <QtTest>
#include <algorithm>

using namespace RefreshFixture;

// What a refresh makes of the zone server's answer, through the real downloader: only a page is a page,
// and an empty one means "no events" only when the event service says so.
class ZoneAnswersTest : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

namespace {

const QString kEventService = QStringLiteral("World, past day (EMSC)");
const QByteArray kEventServicePath = "/fdsnws/event/1/query";

} // namespace

void ZoneAnswersTest::answers_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("zones");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("statusBar");
    const QString refreshed = QStringLiteral("Last Refresh: 14:23:05");
    const auto failed = [](const char *why, const char *next = "14:24:05") {
        return QStringLiteral("Download failed 14:23:05: %1 \u2014 next try %2").arg(QLatin1String(why), QLatin1String(next));
    };
    QTest::newRow("event service, no events (204)") << kEventService << "pages" << 204 << QByteArray() << QByteArray() << refreshed;
    QTest::newRow("event service, empty 200") << kEventService << "pages" << 200 << QByteArray() << QByteArray() << refreshed;
    QTest::newRow("event service, empty 202") << kEventService << "pages" << 202 << QByteArray() << QByteArray()
                                              << failed("the server sent an empty page");
    QTest::newRow("event service, empty 404") << kEventService << "pages" << 404 << QByteArray() << QByteArray()
                                              << failed("the server answered HTTP 404");
    QTest::newRow("event service, empty 500") << kEventService << "pages" << 500 << QByteArray() << QByteArray()
                                              << failed("the server answered HTTP 500");
    QTest::newRow("event service, corrupt gzip")
        << kEventService << "pages" << 200 << QByteArray("Content-Encoding: gzip\r\n") << QByteArray("no gzip")
        << failed("the compressed page could not be unpacked");
    // A broken server is no quiet day.
    QTest::newRow("event service, redirect to a file")
        << kEventService << "pages" << 302 << QByteArray("Location: file:///etc/hostname\r\n") << QByteArray()
        << failed("redirected to another protocol: file");
    QTest::newRow("event service busy, Retry-After")
        << kEventService << "pages" << 503 << QByteArray("Retry-After: 300\r\n") << QByteArray()
        << failed("the server is busy (HTTP 503)", "14:28:05");
    QTest::newRow("quake list, too many requests, Retry-After")
        << "Los Angeles" << "pages" << 429 << QByteArray("Retry-After: 600\r\n") << QByteArray("<html>slow down</html>")
        << failed("the server is busy (HTTP 429)", "14:33:05");
    QTest::newRow("quake list, empty 200") << "Los Angeles" << "pages" << 200 << QByteArray() << QByteArray()
                                           << failed("the server sent an empty page");
    QTest::newRow("quake list, error page") << "Los Angeles" << "pages" << 500 << QByteArray() << QByteArray(kPage)
                                            << failed("the server answered HTTP 500");
    // Today's zones: the USGS event query answers a quiet week with 204 and no body.
    QTest::newRow("USGS query, no events (204)") << "Los Angeles" << "today" << 204 << QByteArray() << QByteArray()
                                                 << refreshed;
    QTest::newRow("USGS query, empty 200") << "Los Angeles" << "today" << 200 << QByteArray() << QByteArray()
                                           << failed("the server sent an empty page");
    QTest::newRow("USGS query, empty 404") << "Los Angeles" << "today" << 404 << QByteArray() << QByteArray()
                                           << failed("the server answered HTTP 404");
    QTest::newRow("typed position, no events (204)") << "" << "today" << 204 << QByteArray() << QByteArray()
                                                     << refreshed;
    QTest::newRow("GeoNet, no events (204)") << "New Zealand (GeoNet)" << "today" << 204 << QByteArray()
                                             << QByteArray() << refreshed;
}

void ZoneAnswersTest::answers()
{
    QFETCH(QString, zone);
    QFETCH(QString, zones);
    QFETCH(int, status);
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(QString, statusBar);
    HttpTestServer server;
    server.setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
    QVERIFY(server.start());
    HttpTestServer::Reply reply{status, body};
    reply.headers = headers;
    server.route(kEventServicePath, reply);
    server.route(kLosAngeles, reply);
    NetworkTransfer network(5000);
    RefreshRig rig(server.base(), &network, zones);
    rig.m().settings().set(LiveSettings::Area, zone);
    rig.m().settings().setTicked(LiveSettings::WorldSnapshot, false);
    rig.m().statusModel().setStatus(2, QStringLiteral("before"));
    // Auto refresh on: a failure says when the timer tries again.
    rig.refresh->startTimer();

    QVERIFY(RefreshWait::refresh(*rig.refresh));
    QCOMPARE(rig.m().statusModel().status(2), statusBar);
    const bool done = statusBar.startsWith(QStringLiteral("Last Refresh"));
    // A refresh that failed writes no history and takes its next try after the wait.
    QCOMPARE(rig.recorder.calls.contains(QStringLiteral("appendHistory")), done);
    QCOMPARE(rig.refresh->nextTry().isValid(), !done);
    const QByteArray path = zone == kEventService || zones == QLatin1String("today") ? kEventServicePath : kLosAngeles;
    const QList<QByteArray> targets = server.targets();
    QCOMPARE(std::count_if(targets.begin(), targets.end(), [&](const QByteArray &t) { return t.startsWith(path); }),
             1);
}

QTEST_GUILESS_MAIN(ZoneAnswersTest)
#include "tst_zoneanswers.moc"
