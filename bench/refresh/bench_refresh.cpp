// One refresh along the program's own path: a loopback server serves a quake list page, the refresh cycle
// downloads it through the program's download control, scans it into the event table that the Last Events
// window shows (offscreen), appends history and log and updates the history list. Beside it, the yardstick:
// the same download and scan alone, into a table no window shows and no store reads. A probe timer measures
// the longest time the event loop did not run during a refresh.
#include "HttpTestServer.h"
#include "RefreshBenchRig.h"
#include "StallProbe.h"
#include "TransferWait.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "platform/NetworkTransfer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QByteArray kPath = "/recenteqs/Maps/Los_Angeles.html";

// A quake list page of about the given size, every row a different event, the magnitudes in no order.
QByteArray quakePage(qint64 bytes)
{
    std::uint32_t noise = 12345;
    QByteArray page = "<HTML><BODY><PRE>\n";
    const QByteArray foot = "</PRE></BODY></HTML>\n";
    page.reserve(bytes + 256);
    for (int i = 0;; ++i) {
        const QByteArray row =
            QStringLiteral(" %1  <A HREF=\"/recenteqs/Quakes/ci%2.html\">2007/07/18 14:%3:%4 %5 %6  %7.0</A> "
                           "%8 km NNW of Malibu, CA\n")
                .arg(QString::number(1 + ((noise = noise * 1664525u + 1013904223u) >> 16) % 60 / 10.0, 'f', 1),
                     QString::number(10000000 + i),
                     QString::number(10 + i % 50), QString::number(10 + i / 50 % 50),
                     QString::number(30 + i % 1000 / 100.0, 'f', 3), QString::number(-110 - i % 997 / 100.0, 'f', 3),
                     QString::number(i % 20), QString::number(i % 90))
                .toUtf8();
        if (page.size() + row.size() + foot.size() > bytes)
            break;
        page += row;
    }
    return page + foot;
}

// Largest page the download control takes.
constexpr qint64 kLargePage = NetworkTransfer::kMaxBody;
// A feed of the size real lists reach.
constexpr qint64 kRealPage = 3 * 1000 * 1000;

const QByteArray &pageOf(qint64 bytes)
{
    static QByteArray large = quakePage(kLargePage);
    static QByteArray real = quakePage(kRealPage);
    return bytes == kLargePage ? large : real;
}


// The program's refresh graph on the Los Angeles quake list, each step timed, the log written.
RefreshBenchRig::Setup setupOf(qint64 pageBytes)
{
    return {.path = kPath,
            .reply = HttpTestServer::Reply{200, pageOf(pageBytes), "text/html; charset=utf-8"},
            .serverKey = QStringLiteral("pasadena"),
            .area = QStringLiteral("Los Angeles"),
            .writeLog = true,
            .timeSteps = true};
}

// The yardstick: the page downloaded through the same control and scanned into a table of its own.
void BM_DownloadAndScan(benchmark::State &state)
{
    HttpTestServer server;
    server.start();
    server.route(kPath, HttpTestServer::Reply{200, pageOf(state.range(0)), "text/html; charset=utf-8"});
    NetworkTransfer inet(120000);
    EventTable table;
    const QString url = server.base() + QString::fromLatin1(kPath);
    for (auto _ : state) {
        const std::optional<QString> page = TransferWait::page(inet, url, 120000);
        if (!page) {
            state.SkipWithError("download failed");
            break;
        }
        ScanContext context;
        context.table = &table;
        PageScanner::scan(Zones::QuakeList, *page, context);
        benchmark::DoNotOptimize(table.rows());
    }
    state.counters["rows"] = table.rows();
}

// The scan alone, of a page already downloaded.
void BM_ScanOnly(benchmark::State &state)
{
    const QString page = QString::fromUtf8(pageOf(state.range(0)));
    EventTable table;
    for (auto _ : state) {
        ScanContext context;
        context.table = &table;
        PageScanner::scan(Zones::QuakeList, page, context);
        benchmark::DoNotOptimize(table.rows());
    }
}

// Refreshes after an untimed first one, with the longest stall of the event loop. With forgetStores, each starts
// on a new account: every row goes to the history and the log, and the history list is loaded from the file.
// The strongest-event record is the one the first refresh stored (each of its few settings writes waits for the
// disk, which would time the disk).
void timeRefreshes(benchmark::State &state, bool forgetStores)
{
    RefreshBenchRig rig(setupOf(state.range(0)));
    rig.forgetStores();
    if (!rig.refreshOnce())
        state.SkipWithError("first refresh failed");
    rig.stages = RefreshStages();
    StallProbe probe(1);
    double longest = 0;
    for (auto _ : state) {
        if (forgetStores) {
            state.PauseTiming();
            rig.forgetStores();
            state.ResumeTiming();
        }
        probe.start();
        if (!rig.refreshOnce())
            state.SkipWithError("refresh failed");
        probe.stop();
        longest = qMax(longest, probe.longestMs());
    }
    state.counters["rows"] = rig.m().eventTable().rows();
    state.counters["longest_stall_ms"] = longest;
    rig.stages.report(state);
}

// A run's first refresh on a new account.
void BM_RefreshNewRows(benchmark::State &state)
{
    timeRefreshes(state, true);
}

// The same page again: nothing new for the files, one more row in the history list.
void BM_RefreshSamePage(benchmark::State &state)
{
    timeRefreshes(state, false);
}

BENCHMARK(BM_ScanOnly)->Arg(kLargePage)->Arg(kRealPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadAndScan)->Arg(kLargePage)->Arg(kRealPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshNewRows)->Arg(kLargePage)->Arg(kRealPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshSamePage)->Arg(kLargePage)->Arg(kRealPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The window is shown, but on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings file goes to a folder of the bench's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
