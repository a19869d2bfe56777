#pragma once

#include "core/refresh/BackgroundScan.h"
#include "core/refresh/RefreshControl.h"
#include "core/feeds/Zones.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class EventLogService;
class EventSink;
class EventTable;
class FeedSelection;
class GraphService;
class HistoryService;
class HitSink;
class LatestEventLine;
class LiveSettings;
class QuakeAlert;
class ServerConfig;
class SnapshotService;
class StartupLoad;
class StatusModel;
class Transfer;
class UserIdentity;
class VendorService;
struct TransferResult;

// The program's heartbeat: the refresh timer's tick handler and refreshNow, which downloads the zone's page,
// has it scanned into the event table and brings history, status, caption and log up to date (the local-area
// graph follows historyUpdated). After a failed refresh the ticks wait longer each time (RefreshBackoff) and the
// status bar says why.
class RefreshCycle : public QObject, public RefreshControl
{
    Q_OBJECT
public:
    using Scanner = BackgroundScan::Scanner;

    // What a refresh reads, downloads through, fills and tells; all of it lives as long as the cycle.
    struct Services
    {
        LiveSettings &settings;
        const ServerConfig &servers;
        Transfer &inet;
        const Clock &clock;
        // Its main-window step takes the timer's interval from the refresh box again.
        StartupLoad &startup;
        FeedSelection &feed;
        UserIdentity &identity;
        EventTable &eventTable;
        LatestEventLine &latestEvent;
        StatusModel &statusModel;
        // Its threshold is taken from the "Alert" box before each download.
        QuakeAlert &alert;
        EventSink &eventSink;
        HitSink &hitSink;
        HistoryService &history;
        EventLogService &eventLog;
        VendorService &vendor;
        SnapshotService &snapshot;
    };

    // The timer's interval is taken from the refresh box now and again when the main window loads (which
    // happens during the settings load, while the box still holds its default value).
    explicit RefreshCycle(const Services &services, QObject *parent = nullptr);

    // The interval in milliseconds, kept within 1..65535.
    void setInterval(int ms);
    void takeIntervalFromBox();
    int interval() const { return m_timer.interval(); }

    // The local-area graph redraws after each refresh while it is open, for as long as context lives.
    void redrawGraphWhileOpen(GraphService &graph, QObject *context);

    // The page scanner (PageScanner::scan unless replaced), run on a worker thread: it touches only its context.
    void setScanner(Scanner scanner) { m_scan = std::move(scanner); }

    // The main window's heartbeat mark: "[ ]" until the first tick, then "-" and "+" in turn.
    QString heartbeat() const { return m_heartbeat; }

    // When the ticks try again after a failed refresh; invalid when no failure is waiting.
    QDateTime nextTry() const { return m_notBefore; }

    // Starts a refresh and returns; it goes on from the answers of its downloads. Nothing while one runs.
    void refreshNow() override;
    void afterRefresh(std::function<void()> then) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerActive() const override { return m_timer.isActive(); }
    // The auto refresh switch as startTimer and stopTimer last set it: a refresh leaves the timer so.
    bool autoRefresh() const { return m_autoRefresh; }

    // When the last refresh that read its page was (invalid: none yet), and why the last one failed (empty
    // when it succeeded).
    QDateTime lastGoodRefresh() const { return m_lastGood; }
    QString lastFailure() const { return m_lastFailure; }

    int counter() const override { return m_counter; }
    void setCounter(int ticks) override { m_counter = ticks; }
    // A refresh runs: a tick or a request meanwhile does nothing.
    bool busy() const { return m_busy; }

public slots:
    // The refresh timer's tick handler.
    void tick();

signals:
    void heartbeatChanged(const QString &mark);
    // A refresh is over, done or failed.
    void refreshEnded();
    // The zone's page was read to its end into the event table (before history, status and log follow).
    void pageScanned();
    // A refresh brought the history, status, caption and log up to date (the local-area graph redraws on it
    // while its window is open).
    void historyUpdated();

private:
    // What went wrong, for the status bar: a failed download or a later step.
    struct Failure
    {
        bool download = true;
        QString reason;
    };

    void tickSteps();
    // The world snapshot and the counter after a refresh a tick started.
    void endTick();
    // The refresh's steps, each started by the answer of the one before: the registration, the download of
    // the zone's page, its scan, the later steps.
    void registrationStep();
    void downloadStep();
    void scanStep(const QString &address, const TransferResult &result);
    // The page's scan is over (on the worker): its rows and events go to the table and the sinks.
    void scanned(const QString &address, bool ok);
    void finish();
    void ended();
    // The zone's page; nothing when the transfer failed or the server asked to wait (429, 503).
    std::optional<QString> pageOf(const TransferResult &result);
    void failurePath();
    // After a scanned page: history, status, caption, timer, log, counters and the local graph; false when one
    // of them failed.
    bool finishRefresh();
    int refreshCount() const;
    // The time from one refresh to the next when all goes well.
    qint64 normalPeriodMs() const;
    bool waitingAfterFailure() const;

    Services m_services;
    QTimer m_timer;
    Scanner m_scan;
    QString m_heartbeat = QStringLiteral("[ ]");
    // After failed refreshes: how many in a row, when the last was, and the time before which the ticks do not
    // try again (invalid: no wait).
    int m_failures = 0;
    QDateTime m_failedAt;
    QDateTime m_notBefore;
    int m_counter = 0;
    bool m_busy = false;
    // The counter as the cycle last left it: any other value was set by a request.
    int m_counterLeft = 0;
    // What a failure of the running refresh would be, and the wait its server asked for.
    Failure m_failure;
    std::optional<qint64> m_retryAfterMs;
    // The address whose whole page the event table holds; empty when the rows come from elsewhere.
    QString m_rowsAddress;
    // The running refresh was started by a tick; what waits for its end.
    bool m_tickStarted = false;
    bool m_autoRefresh = false;
    QDateTime m_lastGood;
    QString m_lastFailure;
    std::vector<std::function<void()>> m_after;
    // Where the page is scanned, away from the windows; last, so that a scan still running ends first.
    BackgroundScan m_background;
};
