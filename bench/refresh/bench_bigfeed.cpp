// A refresh of a GeoJSON feed of 10,000 events along the program's own path: a loopback server serves it, the
// download control (NetworkTransfer) fetches it, the refresh cycle has it scanned off the GUI thread and hands the
// rows to the event table that the Last Events window shows (offscreen), with the latest and strongest events,
// history.dat and the history list. A 5 ms probe timer on the GUI thread measures the longest stall of the event
// loop. The yardstick: QJsonDocument::fromJson alone on the same bytes.
#include "HttpTestServer.h"
#include "RefreshBenchRig.h"
#include "StallProbe.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QByteArray kPath = "/earthquakes/feed/v1.0/summary/2.5_day.geojson";
constexpr int kEvents = 10000;

// A summary feed of n events as the service writes it, newest first, magnitudes in no order.
QByteArray feedOf(int n)
{
    std::uint32_t noise = 12345;
    QByteArray page = "{\"type\":\"FeatureCollection\",\"metadata\":{\"generated\":1512342950000,\"status\":200,"
                      "\"count\":" + QByteArray::number(n) + "},\"features\":[";
    const qint64 newest = 1512342790490;
    for (int i = 0; i < n; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const QByteArray id = "nc" + QByteArray::number(72934355 - i);
        const QByteArray mag = QByteArray::number(1 + (noise >> 16) % 60 / 10.0, 'f', 2);
        page += (i ? ",\n" : "");
        page += "{\"type\":\"Feature\",\"properties\":{\"mag\":" + mag + ",\"place\":\"" + QByteArray::number(i % 90)
                + "km ESE of Anderson, CA\",\"time\":" + QByteArray::number(newest - qint64(i) * 61000)
                + ",\"updated\":1512342889220,\"tz\":-480,\"url\":\"https://earthquake.usgs.gov/earthquakes/eventpage/"
                + id + "\",\"detail\":\"https://earthquake.usgs.gov/earthquakes/feed/v1.0/detail/" + id
                + ".geojson\",\"felt\":null,\"cdi\":null,\"mmi\":null,\"alert\":null,\"status\":\"automatic\","
                  "\"tsunami\":0,\"sig\":57,\"net\":\"nc\",\"code\":\"" + id.mid(2) + "\",\"ids\":\"," + id
                + ",\",\"sources\":\",nc,\",\"types\":\",geoserve,nearby-cities,origin,phase-data,\",\"nst\":5,"
                  "\"dmin\":0.143,\"rms\":0.03,\"gap\":152,\"magType\":\"md\",\"type\":\"earthquake\",\"title\":\"M "
                + mag + "\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":["
                + QByteArray::number(-122.0 - i % 997 / 100.0, 'f', 7) + ","
                + QByteArray::number(40.0 + i % 1000 / 100.0, 'f', 7) + ",7.93]},\"id\":\"" + id + "\"}";
    }
    return page + "]}";
}

const QByteArray &feed()
{
    static const QByteArray bytes = feedOf(kEvents);
    return bytes;
}


// The program's refresh graph on the USGS day feed; the history written, the log's calls to a recorder.
RefreshBenchRig::Setup feedSetup()
{
    return {
        .path = kPath,
        .reply = HttpTestServer::Reply{200, feed(), "application/json"},
        .serverKey = QStringLiteral("neic"),
        .area = QStringLiteral("World M2.5+, past day (USGS)"),
        .moreServers = [](ServerConfig &servers) { servers.setFeed(QStringLiteral("zones"), QStringLiteral("today")); },
        .moreSettings = [](LiveSettings &settings) { settings.setTicked(LiveSettings::WorldSnapshot, false); }};
}

// One refresh, through to the window's repaint, that left every event of the feed in the table.
bool refreshedAll(RefreshBenchRig &rig)
{
    return rig.refreshOnce() && rig.m().eventTable().rows() == kEvents;
}

// The yardstick: the JSON parse alone.
void BM_FromJsonOnly(benchmark::State &state)
{
    const QByteArray &bytes = feed();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = double(bytes.size());
}

// The page's scan alone, on the page text, into a table of its own.
void BM_ScanOnly(benchmark::State &state)
{
    const QString page = QString::fromUtf8(feed());
    EventTable table;
    for (auto _ : state) {
        ScanContext context;
        context.table = &table;
        PageScanner::scan(Zones::UsgsGeoJson, page, context);
        benchmark::DoNotOptimize(table.rows());
    }
    state.counters["rows"] = table.rows();
}

// Refreshes of the same feed after an untimed first one (history.dat then holds every row), each timed from the
// request to the repaint, with the longest stall of the event loop in any of them.
void BM_RefreshBigFeed(benchmark::State &state)
{
    RefreshBenchRig rig(feedSetup());
    if (!refreshedAll(rig))
        state.SkipWithError("first refresh failed");
    StallProbe probe;
    double longest = 0;
    // Where the time goes: the download (to the transfer's answer), the scan (to the rows in the table) and
    // what follows (history, list, status, repaint).
    QElapsedTimer clock;
    qint64 downloaded = 0;
    qint64 scanned = 0;
    qint64 sums[3] = {};
    QObject::connect(&rig.inet, &Transfer::finished, [&] { downloaded = clock.nsecsElapsed(); });
    QObject::connect(&rig.refresh, &RefreshCycle::pageScanned, [&] { scanned = clock.nsecsElapsed(); });
    for (auto _ : state) {
        probe.start();
        clock.start();
        if (!refreshedAll(rig))
            state.SkipWithError("refresh failed");
        const qint64 total = clock.nsecsElapsed();
        probe.stop();
        longest = qMax(longest, probe.longestMs());
        sums[0] += downloaded;
        sums[1] += scanned - downloaded;
        sums[2] += total - scanned;
    }
    state.counters["rows"] = rig.m().eventTable().rows();
    state.counters["longest_stall_ms"] = longest;
    const char *names[3] = {"download_ms", "scan_ms", "after_ms"};
    for (int k = 0; k < 3; ++k)
        state.counters[names[k]] = benchmark::Counter(double(sums[k]) / 1e6, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_FromJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshBigFeed)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // The window is shown, but on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
