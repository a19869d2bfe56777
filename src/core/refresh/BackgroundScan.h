#pragma once

#include "core/feeds/Zones.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimeZone>
#include <functional>
#include <memory>

class EventSink;
class EventTable;
class HitSink;
struct ScanContext;

// Scans a downloaded page on a worker thread, into a table of its own and a record of what the scan told the
// event sink and the hit map, so that a page of thousands of events does not hold up the windows. The caller
// then hands it all to the real table and sinks in one go, on its own thread. One scan at a time.
class BackgroundScan : public QObject
{
    Q_OBJECT
public:
    using Scanner = std::function<bool(Zones::Format, const QString &, ScanContext &)>;

    // What the scanner is given besides the page (the table and the sinks are the scan's own).
    struct Setup
    {
        QString hostRoot;
        QString eventPageStart;
        QTimeZone timeZone;
    };

    explicit BackgroundScan(QObject *parent = nullptr);
    ~BackgroundScan() override;

    // done runs on this object's thread when the scan is over, unless this object is gone by then; then
    // takeInto hands on its rows and calls.
    void start(Scanner scanner, Zones::Format format, const QString &page, const Setup &setup,
               std::function<void(bool ok)> done);
    bool running() const { return m_running; }
    // The scanned rows go into table (as a reset and one insertion, when the scan laid out its columns), then
    // the column widths the scan set, then the sink's and hit map's calls in their order.
    void takeInto(EventTable &table, EventSink &sink, HitSink &hits);

private:
    struct Job;

    std::shared_ptr<Job> m_job;
    QFutureWatcher<bool> m_watcher;
    bool m_running = false;
    // Last, so that it is the first to go: it waits for a scan still running.
    QThreadPool m_pool;
};
