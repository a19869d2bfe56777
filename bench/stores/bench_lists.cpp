// The history list's column sort, the first refresh's memory with a long history and the hit map's memory,
// beside plain yardsticks. A probe timer reports the longest the event loop went unanswered during a sort.
#include "StallProbe.h"
#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/stores/HistoryList.h"
#include "core/stores/HistoryStore.h"
#include "core/stores/HitMap.h"
#include "core/stores/SortedRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// A history line of 110 bytes or so, as a million-line history of 110 MB holds.
QByteArray historyLine(qint64 i)
{
    return QStringLiteral("%1.%2,2007/07/%3,06:%4:04,34.%5,-117.%6,%7.0,%8 km NNW of Banning Pass; CA,"
                          "http://earthquake.example/recenteqs/Quakes/ci%9.html")
        .arg(1 + (i * 7919) % 7).arg(i % 10).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(i % 1000).arg(i % 97).arg(i % 30).arg((i * 31) % 977).arg(10000000 + i)
        .toUtf8();
}

QByteArray hitLine(qint64 i)
{
    return QStringLiteral("%1.%2,2007/07/11,06:%3:04,%4.5,%5.25,10,%6 km SSW of Somewhere, Fiji")
        .arg(1 + i % 8).arg(i % 10).arg(i % 60).arg(i % 170 - 85).arg(i % 359 - 179).arg(i % 300)
        .toUtf8();
}

void writeLines(const QString &path, qint64 count, QByteArray (*line)(qint64))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (qint64 i = 0; i < count; ++i) {
        chunk += line(i) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

// The history file of a given length, written once per run of the program.
QString historyFile(qint64 lines)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history-%1.dat").arg(lines));
    if (!QFileInfo::exists(path))
        writeLines(path, lines, historyLine);
    return path;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}


// A header click on the history list until the new order is shown (the event loop runs meanwhile).
void BM_SortHistoryList(benchmark::State &state)
{
    const int column = int(state.range(1));
    HistoryList list;
    list.loadFile(historyFile(state.range(0)));
    SortedRows sorted;
    sorted.setSourceModel(&list);
    StallProbe probe;
    double longest = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&sorted, &SortedRows::sortShown, &loop, &QEventLoop::quit);
        probe.start();
        sorted.sort(column, order);
        if (sorted.sorting())
            loop.exec();
        probe.stop();
        longest = qMax(longest, probe.longestMs());
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_SortHistoryList)->Args({1000000, 0})->Args({1000000, 6})->Args({100000, 0})->Args({100000, 6})
    ->Unit(benchmark::kMillisecond)->Iterations(4);

// The sort before: a sort proxy comparing each pair of cells as text, on the GUI thread.
void BM_SortHistoryProxyBefore(benchmark::State &state)
{
    const int column = int(state.range(1));
    HistoryList list;
    list.loadFile(historyFile(state.range(0)));
    QSortFilterProxyModel sorted;
    sorted.setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted.setSourceModel(&list);
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        sorted.sort(column, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortHistoryProxyBefore)->Args({1000000, 0})->Args({1000000, 6})->Args({100000, 0})->Args({100000, 6})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// Type-ahead in the unsorted history list, as the view asks on each key: the first row from the current one
// whose place starts with the typed text (one that no row has: the whole list is looked through). With
// proxy = 1 the sort proxy of before answers.
void BM_TypeAhead(benchmark::State &state)
{
    HistoryList list;
    list.loadFile(historyFile(state.range(0)));
    SortedRows sorted;
    QSortFilterProxyModel before;
    QAbstractItemModel *model = &sorted;
    if (state.range(1)) {
        before.setSourceModel(&list);
        model = &before;
    } else {
        sorted.setSourceModel(&list);
    }
    // The first key builds the column's index.
    model->match(model->index(0, 6), Qt::DisplayRole, QStringLiteral("no such place"), 1,
                 Qt::MatchStartsWith | Qt::MatchWrap);
    const QString keys[] = {QStringLiteral("5"), QStringLiteral("51"), QStringLiteral("512"), QStringLiteral("q")};
    int k = 0;
    for (auto _ : state) {
        const QModelIndexList hit = model->match(model->index(1000, 6), Qt::DisplayRole, keys[k++ % 4], 1,
                                                 Qt::MatchStartsWith | Qt::MatchWrap);
        benchmark::DoNotOptimize(hit.size());
    }
}
BENCHMARK(BM_TypeAhead)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond)->Iterations(8);

QByteArrayView fieldOf(QByteArrayView line, int column)
{
    qsizetype from = 0;
    for (int k = 0; k < column; ++k) {
        const qsizetype at = line.indexOf(',', from);
        if (at < 0)
            return {};
        from = at + 1;
    }
    const qsizetype end = line.indexOf(',', from);
    return line.sliced(from, (end < 0 ? line.size() : end) - from);
}

// The yardstick: the file read, the column cut once (a number for the magnitude, a text else) and an index of
// the rows sorted by it, with nothing shown.
void BM_IndexSortReference(benchmark::State &state)
{
    const int column = int(state.range(1));
    const QString path = historyFile(state.range(0));
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        std::vector<double> numbers;
        std::vector<QString> texts;
        qsizetype from = 0;
        while (from < all.size()) {
            qsizetype end = all.indexOf('\n', from);
            if (end < 0)
                end = all.size();
            QByteArrayView line(all.constData() + from, end - from);
            if (line.endsWith('\r'))
                line.chop(1);
            const QByteArrayView cell = fieldOf(line, column);
            if (column == 0)
                numbers.push_back(QByteArray::fromRawData(cell.data(), cell.size()).toDouble());
            else
                texts.push_back(QString::fromUtf8(cell));
            from = end + 1;
        }
        const std::size_t n = column == 0 ? numbers.size() : texts.size();
        std::vector<int> index(n);
        for (std::size_t k = 0; k < n; ++k)
            index[k] = int(k);
        if (column == 0)
            std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return numbers[size_t(a)] < numbers[size_t(b)]; });
        else
            std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
                return texts[size_t(a)].compare(texts[size_t(b)], Qt::CaseInsensitive) < 0;
            });
        benchmark::DoNotOptimize(index.data());
    }
}
BENCHMARK(BM_IndexSortReference)->Args({1000000, 0})->Args({1000000, 6})->Unit(benchmark::kMillisecond)->Iterations(3);

// The store's work at the first refresh of a run with a long history: the index of the stored lines and the
// history list. Memory is what the process grew by, over the file's size.
void BM_FirstRefreshMemory(benchmark::State &state)
{
    for (auto _ : state) {
        TestModule t;
        ProgramParts &m = t.m();
        m.folders().ensureDataFolder();
        QFile::copy(historyFile(state.range(0)), m.folders().historyPath());
        const double fileSize = double(QFileInfo(m.folders().historyPath()).size());
        EventTable &table = m.eventTable();
        table.setEventColumns(EventTable::ListLayout);
        for (int r = 0; r < 100; ++r)
            table.addRow(QString::fromUtf8(historyLine(r)).split(u','));
        const qint64 before = residentBytes();
        HistoryStore store = m.makeHistoryStore();
        store.appendHistory();
        store.updateHistoryList();
        state.counters["rss_growth_per_file_byte"] = double(residentBytes() - before) / fileSize;
        state.counters["file_mb"] = fileSize / 1e6;
    }
}
BENCHMARK(BM_FirstRefreshMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The start-up replay of the hit map: time, and what the process grew by over the file's size.
void BM_LoadHitMapMemory(benchmark::State &state)
{
    TestModule t;
    ProgramParts &m = t.m();
    writeLines(m.folders().hitMapPath(), state.range(0), hitLine);
    const double fileSize = double(QFileInfo(m.folders().hitMapPath()).size());
    for (auto _ : state) {
        const qint64 before = residentBytes();
        HitMap map(m.folders());
        map.loadHitMap();
        state.counters["rss_growth_mb"] = double(residentBytes() - before) / 1e6;
        state.counters["rss_growth_per_file_byte"] = double(residentBytes() - before) / fileSize;
        state.PauseTiming();
        map.clearRun();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadHitMapMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
