// The stores' costs side by side with plain reads of the same files.
#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/stores/EventLog.h"
#include "core/stores/HistoryList.h"
#include "core/stores/HistoryStore.h"
#include "core/stores/HitMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

QString historyRecord(qint64 i)
{
    return QStringLiteral("%1,2007/07/11,06:%2:04,34.%3,-117.2,5.0,%4 km N of Banning,http://x/%5.html")
        .arg(1 + i % 7).arg(i % 60).arg(i % 1000).arg(i % 97).arg(i);
}

void writeLines(const QString &path, qint64 count, QString (*line)(qint64))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (qint64 i = 0; i < count; ++i) {
        chunk += line(i).toUtf8() + "\r\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

QString hitRecord(qint64 i)
{
    return QStringLiteral("%1.%2,2007/07/11,06:%3:04,%4.5,%5.25,10,%6 km SSW of Somewhere, Fiji")
        .arg(1 + i % 8).arg(i % 10).arg(i % 60).arg(i % 170 - 85).arg(i % 359 - 179).arg(i % 300);
}

// One refresh of a 100-row table whose rows are stored already but for the newest one.
void BM_AppendHistoryPerRefresh(benchmark::State &state)
{
    TestModule t;
    ProgramParts &m = t.m();
    m.folders().chooseDataFolder();
    const qint64 lines = state.range(0);
    writeLines(m.folders().historyPath(), lines, historyRecord);
    HistoryStore store = m.makeHistoryStore();
    EventTable &table = m.eventTable();
    table.setEventColumns(EventTable::ListLayout);
    for (int r = 0; r < 100; ++r)
        table.addRow(historyRecord(lines - 100 + r).split(u','));
    store.appendHistory(); // the index is built once, at the first refresh of a run
    qint64 fresh = lines;
    for (auto _ : state) {
        state.PauseTiming();
        table.setEventColumns(EventTable::ListLayout);
        table.addRow(historyRecord(fresh++).split(u','));
        for (int r = 1; r < 100; ++r)
            table.addRow(historyRecord(lines - 100 + r).split(u','));
        state.ResumeTiming();
        if (!store.appendHistory())
            state.SkipWithError("append failed");
    }
}
BENCHMARK(BM_AppendHistoryPerRefresh)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The first refresh of a run: the index of the stored lines is built in one pass.
void BM_AppendHistoryFirstRefresh(benchmark::State &state)
{
    TestModule t;
    ProgramParts &m = t.m();
    m.folders().chooseDataFolder();
    const qint64 lines = state.range(0);
    writeLines(m.folders().historyPath(), lines, historyRecord);
    EventTable &table = m.eventTable();
    table.setEventColumns(EventTable::ListLayout);
    for (int r = 0; r < 100; ++r)
        table.addRow(historyRecord(lines - 100 + r).split(u','));
    for (auto _ : state) {
        HistoryStore store = m.makeHistoryStore();
        if (!store.appendHistory())
            state.SkipWithError("append failed");
    }
}
BENCHMARK(BM_AppendHistoryFirstRefresh)->Arg(1000000)->Unit(benchmark::kMillisecond);

QString logLine(qint64 i)
{
    return QStringLiteral("%1 2007/07/11 06:%2:04 34.%3 -117.2 5.0 %4 km N of Banning")
        .arg(1 + i % 7).arg(i % 60).arg(i % 1000).arg(i % 97);
}

// One logged refresh of a 100-row table, all rows logged already but for the newest one.
void BM_AppendEventLogPerRefresh(benchmark::State &state)
{
    TestModule t;
    ProgramParts &m = t.m();
    m.folders().chooseDataFolder();
    const qint64 lines = state.range(0);
    writeLines(m.folders().logPath(), lines, logLine);
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    EventTable &table = m.eventTable();
    auto row = [](qint64 i) { return logLine(i).split(u' ') << QStringLiteral("http://x/a.html"); };
    table.setEventColumns(EventTable::ListLayout);
    for (int r = 0; r < 100; ++r)
        table.addRow(row(lines - 100 + r));
    log.appendEventLog();
    qint64 fresh = lines;
    for (auto _ : state) {
        state.PauseTiming();
        table.setEventColumns(EventTable::ListLayout);
        table.addRow(row(fresh++));
        for (int r = 1; r < 100; ++r)
            table.addRow(row(lines - 100 + r));
        state.ResumeTiming();
        log.appendEventLog();
    }
}
BENCHMARK(BM_AppendEventLogPerRefresh)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_HistoryFirstLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("history.dat");
    writeLines(path, state.range(0), historyRecord);
    const double fileSize = double(QFileInfo(path).size());
    HistoryList list;
    for (auto _ : state) {
        list.clear();
        list.loadFile(path);
        benchmark::DoNotOptimize(list.rows());
    }
    state.counters["memory_per_file_byte"] = double(list.memoryUse()) / fileSize;
}
BENCHMARK(BM_HistoryFirstLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The yardstick: the same file read line by line into a QStringList.
void BM_ReadLinesIntoStringList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("history.dat");
    writeLines(path, state.range(0), historyRecord);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QStringList lines;
        while (!f.atEnd()) {
            QByteArray line = f.readLine();
            if (line.endsWith('\n'))
                line.chop(line.endsWith("\r\n") ? 2 : 1);
            lines.append(QString::fromUtf8(line));
        }
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadLinesIntoStringList)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LoadHitMap(benchmark::State &state)
{
    TestModule t;
    ProgramParts &m = t.m();
    writeLines(m.folders().hitMapPath(), state.range(0), hitRecord);
    for (auto _ : state) {
        HitMap map(m.folders());
        map.loadHitMap();
        benchmark::DoNotOptimize(map.list().rows());
        state.PauseTiming(); // the map going away is not part of the load
        map.clearRun();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadHitMap)->Arg(100000)->Unit(benchmark::kMillisecond);

// The yardstick: the same file read line by line and split at its commas.
void BM_ReadAndSplitHitFile(benchmark::State &state)
{
    TestModule t;
    ProgramParts &m = t.m();
    writeLines(m.folders().hitMapPath(), state.range(0), hitRecord);
    for (auto _ : state) {
        QFile f(m.folders().hitMapPath());
        f.open(QIODevice::ReadOnly);
        QList<QStringList> rows;
        while (!f.atEnd()) {
            QByteArray line = f.readLine();
            if (line.endsWith('\n'))
                line.chop(line.endsWith("\r\n") ? 2 : 1);
            rows.append(QString::fromUtf8(line).split(u','));
        }
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_ReadAndSplitHitFile)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
