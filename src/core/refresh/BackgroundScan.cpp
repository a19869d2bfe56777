#include "core/refresh/BackgroundScan.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/RecordedEvents.h"
#include "core/feeds/ScanContext.h"

#include <QPromise>
#include <QSet>
#include <vector>

// Everything the worker touches: nothing of it is shared with the caller's thread while the scan runs.
struct BackgroundScan::Job
{
    Scanner scanner;
    Zones::Format format = Zones::QuakeList;
    QString page;
    Setup setup;
    EventTable table;
    RecordedEvents events;
    // The scan laid out the table's columns (every real scanner does before its first row).
    bool laidOut = false;
    // Columns whose widths the scan set, in order.
    std::vector<int> widths;
};

BackgroundScan::BackgroundScan(QObject *parent) : QObject(parent), m_job(std::make_shared<Job>())
{
    m_pool.setMaxThreadCount(1);
    // The table's signals only tell this record; nobody else listens to it.
    connect(&m_job->table, &QAbstractItemModel::modelReset, this, [job = m_job.get()] { job->laidOut = true; },
            Qt::DirectConnection);
    connect(&m_job->table, &QAbstractItemModel::headerDataChanged, this,
            [job = m_job.get()](Qt::Orientation, int first, int last) {
                for (int c = first; c <= last; ++c)
                    job->widths.push_back(c);
            },
            Qt::DirectConnection);
}

BackgroundScan::~BackgroundScan()
{
    m_pool.waitForDone();
}

void BackgroundScan::start(Scanner scanner, Zones::Format format, const QString &page, const Setup &setup,
                           std::function<void(bool ok)> done)
{
    m_running = true;
    Job &job = *m_job;
    job.scanner = std::move(scanner);
    job.format = format;
    job.page = page;
    job.setup = setup;
    job.laidOut = false;
    job.widths.clear();
    job.events.clear();

    auto promise = std::make_shared<QPromise<bool>>();
    disconnect(&m_watcher, nullptr, this, nullptr);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this, done = std::move(done)] {
        m_running = false;
        const QFuture<bool> future = m_watcher.future();
        done(future.resultCount() > 0 && future.result());
    });
    m_watcher.setFuture(promise->future());
    promise->start();
    std::shared_ptr<Job> held = m_job;
    m_pool.start([held, promise] {
        Job &j = *held;
        ScanContext context;
        context.table = &j.table;
        context.sink = &j.events;
        context.hits = &j.events;
        context.hostRoot = j.setup.hostRoot;
        context.eventPageStart = j.setup.eventPageStart;
        context.timeZone = j.setup.timeZone;
        bool ok = false;
        // A scan that throws is a page that could not be read; the rows before stay, as when it stops early.
        try {
            ok = j.scanner(j.format, j.page, context);
        } catch (...) {
            ok = false;
        }
        promise->addResult(ok);
        promise->finish();
    });
}

void BackgroundScan::takeInto(EventTable &table, EventSink &sink, HitSink &hits)
{
    Job &job = *m_job;
    if (job.laidOut) {
        table.takeRows(job.table);
    } else {
        // A scan that laid out nothing adds its rows to those there are.
        table.beginBatch();
        for (int r = 0; r < job.table.rows(); ++r)
            table.addRow(job.table.rowCells(r));
        table.endBatch();
    }
    for (const int c : job.widths) {
        if (c >= 0 && c < job.table.columns().size())
            table.setColumnWidth(c, job.table.columns()[c].widthTwips);
    }
    job.events.replay(sink, hits);
    job.events.clear();
    job.page = QString();
    job.scanner = nullptr;
    job.table.clearRows();
}
