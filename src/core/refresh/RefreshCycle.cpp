#include "core/refresh/RefreshCycle.h"

#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/alerts/QuakeAlert.h"
#include "core/online/PageFetch.h"
#include "core/feeds/PageScanner.h"
#include "core/refresh/RefreshBackoff.h"
#include "core/feeds/ScanContext.h"
#include "core/graph/GraphService.h"
#include "core/online/SnapshotService.h"
#include "core/online/VendorService.h"
#include "core/system/Clock.h"
#include "core/system/Transfer.h"
#include "core/feeds/FeedSelection.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "core/startup/StartupLoad.h"
#include "core/settings/UserIdentity.h"
#include "core/status/StatusModel.h"
#include "core/settings/TextNumber.h"
#include "core/stores/EventLogService.h"
#include "core/stores/HistoryService.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
const QString kCaptionTail = QStringLiteral(" - Tremorlight - Last Events");
}

RefreshCycle::RefreshCycle(const Services &services, QObject *parent)
    : QObject(parent), m_services(services), m_scan(&PageScanner::scan)
{
    takeIntervalFromBox();
    // The main window loads in the middle of the settings load, while the box still holds its default value.
    connect(&m_services.startup, &StartupLoad::mainWindowNeeded, this, &RefreshCycle::takeIntervalFromBox);
    connect(&m_timer, &QTimer::timeout, this, &RefreshCycle::tick);
    // Rows taken away by anyone (the auto refresh switch empties the list) are no longer the page's.
    connect(&m_services.eventTable, &QAbstractItemModel::modelReset, this, [this] { m_rowsAddress.clear(); });
    connect(&m_services.eventTable, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsAddress.clear(); });
}

void RefreshCycle::redrawGraphWhileOpen(GraphService &graph, QObject *context)
{
    connect(this, &RefreshCycle::historyUpdated, context, [&graph] {
        if (graph.isOpen())
            graph.drawLocalGraph(1);
    });
}

void RefreshCycle::takeIntervalFromBox()
{
    const double box = m_services.settings.number(LiveSettings::Refresh);
    setInterval(std::isfinite(box) ? int(qBound(0.0, std::round(box), 65536.0)) : 0);
}

void RefreshCycle::setInterval(int ms)
{
    m_timer.setInterval(qBound(1, ms, 65535));
}

void RefreshCycle::startTimer()
{
    m_autoRefresh = true;
    m_timer.start();
}

void RefreshCycle::stopTimer()
{
    m_autoRefresh = false;
    m_timer.stop();
}

int RefreshCycle::refreshCount() const
{
    const double count = m_services.settings.number(LiveSettings::Refresh);
    if (!std::isfinite(count))
        return 0;
    return TextNumber::roundHalfEven(qBound(-2147483648.0, count, 2147483647.0));
}

qint64 RefreshCycle::normalPeriodMs() const
{
    // After a refresh the counter starts again at 1; the next refresh comes on the first multiple of 10 that
    // has reached the count.
    const qint64 count = refreshCount();
    const qint64 ticks = std::max<qint64>(10, (count + 9) / 10 * 10);
    return ticks * m_timer.interval();
}

bool RefreshCycle::waitingAfterFailure() const
{
    if (!m_notBefore.isValid())
        return false;
    const QDateTime now = m_services.clock.now();
    // A clock put back behind the failure would make the wait endless.
    return now < m_notBefore && now >= m_failedAt;
}

void RefreshCycle::tick()
{
    m_heartbeat = m_heartbeat == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-");
    emit heartbeatChanged(m_heartbeat);

    // A counter someone else has set is a request for a refresh soon (a zone pick, the long tag's Refresh),
    // which the wait after a failure does not hold up.
    if (m_counter != m_counterLeft)
        m_notBefore = QDateTime();
    tickSteps();
    // A refresh the tick started leaves the counter when it is over.
    if (!m_tickStarted)
        m_counterLeft = m_counter;
}

void RefreshCycle::tickSteps()
{
    if (m_counter % 10 != 0) {
        ++m_counter;
        return;
    }
    if (m_busy)
        return;
    if (m_services.settings.number(LiveSettings::Refresh) <= m_counter) {
        // After a failure the ticks hold here, with nothing sent anywhere, until the wait is over.
        if (waitingAfterFailure())
            return;
        // The snapshot and the counter follow when the refresh is over (endTick).
        m_tickStarted = true;
        refreshNow();
        return;
    }
    ++m_counter;
}

void RefreshCycle::endTick()
{
    if (m_services.settings.ticked(LiveSettings::WorldSnapshot))
        m_services.snapshot.refreshWorldSnapshot();
    ++m_counter;
    m_counterLeft = m_counter;
}

void RefreshCycle::afterRefresh(std::function<void()> then)
{
    if (!m_busy) {
        then();
        return;
    }
    m_after.push_back(std::move(then));
}

void RefreshCycle::refreshNow()
{
    // A refresh asked for while one runs (a key, a tick, a command reached while a download or the alert lets
    // events through) would download into the table the running one is filling: the running one is the answer.
    if (m_busy)
        return;
    // Busy from here on, also while the on-line report waits.
    m_busy = true;

    // The on-line report; its errors stay inside the vendor service. The refresh goes on when it is over.
    QPointer<RefreshCycle> self(this);
    m_services.vendor.reportOnline([self] {
        if (self)
            self->registrationStep();
    });
}

void RefreshCycle::registrationStep()
{
    m_counter = 0;
    m_services.statusModel.setBusy(true);
    m_timer.stop();

    // Registration on every tenth start. A busy downloader skips this refresh's download; the registration is
    // then tried again by the next refresh.
    if (m_services.identity.runCount() % 10 != 0) {
        downloadStep();
        return;
    }
    PageFetch::whenIdle(m_services.inet, this, [this](bool idle) {
        if (!idle) {
            finish();
            return;
        }
        // The reply is not used. A vendor server that cannot be reached must not stop the refresh of the
        // zone's page, so a failed registration is only tried again next time.
        m_services.inet.fetch(m_services.vendor.registrationAddress(), this, [this](const TransferResult &result) {
            if (result.ok())
                m_services.identity.setRunCount(-1);
            downloadStep();
        });
    });
}

void RefreshCycle::downloadStep()
{
    m_services.alert.setThreshold(float(m_services.settings.number(LiveSettings::Alert)));
    const QString address =
        m_services.feed.selectFeedUrl(m_services.settings, m_services.servers, m_services.clock.now());
    m_busy = true;

    // A busy downloader is no failure: the later steps run on the old rows.
    PageFetch::whenIdle(m_services.inet, this, [this, address](bool idle) {
        if (!idle) {
            finish();
            return;
        }
        m_retryAfterMs.reset();
        // A zone text that names no zone downloads nothing: the refresh fails as with no address at all.
        if (address.isEmpty()) {
            m_failure = {false, QStringLiteral("the zone names no page")};
            failurePath();
            return;
        }
        m_services.inet.fetch(address, this,
                              [this, address](const TransferResult &result) { scanStep(address, result); });
    });
}

void RefreshCycle::scanStep(const QString &address, const TransferResult &result)
{
    // Nothing new since the rows of this very address: the later steps run on the old rows, as with a busy
    // downloader. Other rows in the table (another zone since) are replaced by the page kept for the address.
    if (result.notModified && result.ok() && address == m_rowsAddress) {
        finish();
        return;
    }
    m_rowsAddress.clear();
    const std::optional<QString> page = pageOf(result);
    const Zones::Format format = Zones::formatOf(m_services.settings, m_services.servers);
    // An event service answers "no events" with an empty body (204, or a 200 with nothing in it; the
    // USGS query in GeoJSON only with 204); any other empty page is a failure. A page not modified is a 200 kept.
    const int status = result.notModified ? 200 : result.status;
    const bool noEvents = (format == Zones::FdsnText && (status == 200 || status == 204))
                          || (format == Zones::UsgsGeoJson && status == 204);
    if (!page || (page->isEmpty() && !noEvents)) {
        failurePath();
        return;
    }
    // The page address stays whole; the rows' links are read against its host root.
    m_services.feed.setFeedRoot(Zones::hostRoot(address));
    BackgroundScan::Setup setup;
    setup.hostRoot = m_services.feed.feedRoot();
    setup.eventPageStart = Zones::eventPageStart(m_services.settings, m_services.servers);
    // The refresh stays busy while the page is scanned: a request meanwhile is one while busy.
    m_background.start(m_scan, format, *page, setup, [this, address](bool ok) { scanned(address, ok); });
}

void RefreshCycle::scanned(const QString &address, bool ok)
{
    m_background.takeInto(m_services.eventTable, m_services.eventSink, m_services.hitSink);
    // A scan that stops early keeps the rows it added and fails the refresh.
    if (!ok) {
        failurePath();
        return;
    }
    m_rowsAddress = address;
    emit pageScanned();
    finish();
}

void RefreshCycle::finish()
{
    if (!finishRefresh()) {
        failurePath();
        return;
    }
    ended();
}

void RefreshCycle::ended()
{
    if (m_tickStarted) {
        m_tickStarted = false;
        endTick();
    }
    // What waited for this refresh, in its order; a new refresh one of them starts keeps the rest waiting.
    std::vector<std::function<void()>> after;
    after.swap(m_after);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (m_busy) {
            m_after.insert(m_after.begin(), std::make_move_iterator(after.begin() + qsizetype(i)),
                           std::make_move_iterator(after.end()));
            break;
        }
        after[i]();
    }
    emit refreshEnded();
}

std::optional<QString> RefreshCycle::pageOf(const TransferResult &result)
{
    std::optional<QString> page = result.body;
    const int status = result.status;
    if (status == 429 || status == 503) {
        // The server asks to be left alone for a while (the transfer fails on such an answer, or hands over
        // what the server sent, which is no list of events).
        m_retryAfterMs = RefreshBackoff::retryAfterMs(result.header("Retry-After"), m_services.clock.now());
        m_failure = {true, QStringLiteral("the server is busy (HTTP %1)").arg(status)};
        return std::nullopt;
    }
    if (!page) {
        QString why = result.error;
        // "Connection refused" reads as part of the sentence; "HTTP ..." keeps its capitals.
        if (why.size() > 1 && why[0].isUpper() && why[1].isLower())
            why[0] = why[0].toLower();
        m_failure = {true, why.isEmpty() ? QStringLiteral("no answer") : why};
    } else if (page->isEmpty()) {
        m_failure = {true, QStringLiteral("the server sent an empty page")};
    } else {
        // What a failure from here on means, until the history says otherwise.
        m_failure = {false, QStringLiteral("the page could not be read")};
    }
    return page;
}

bool RefreshCycle::finishRefresh()
{
    // A history that cannot be written is the store's to tell; the lists and the log go on.
    m_services.history.appendHistory();
    m_services.history.updateHistoryList();
    m_services.statusModel.setStatus(2, QStringLiteral("Last Refresh: ")
                                            + m_services.clock.now().time().toString(QStringLiteral("HH:mm:ss")));
    m_services.statusModel.setCaption(m_services.latestEvent.magnitude() + kCaptionTail);
    m_lastGood = m_services.clock.now();
    m_lastFailure.clear();
    m_busy = false;
    m_services.statusModel.setBusy(false);
    // One refresh asked for while auto refresh is off leaves the timer off.
    if (m_autoRefresh)
        m_timer.start();
    if (m_services.settings.ticked(LiveSettings::EnableLog)) {
        m_services.eventLog.appendEventLog();
        m_services.eventLog.updateShowLogLink();
    }
    m_counter = 0;
    m_counterLeft = 0;
    m_failures = 0;
    m_notBefore = QDateTime();
    emit historyUpdated();
    return true;
}

void RefreshCycle::failurePath()
{
    m_busy = false;
    m_services.statusModel.setBusy(false);
    if (m_autoRefresh)
        m_timer.start();
    // The ticks try again on the first multiple of 10 after the wait: 1, 2, 4 ... minutes, at most the normal
    // period, longer when the server asked for it.
    m_counter = refreshCount();
    m_counterLeft = m_counter;
    const QDateTime now = m_services.clock.now();
    ++m_failures;
    m_failedAt = now;
    m_notBefore = now.addMSecs(RefreshBackoff::waitMs(m_failures, normalPeriodMs(), m_retryAfterMs));
    const QString next = m_notBefore.date() == now.date()
                             ? m_notBefore.toString(QStringLiteral("HH:mm:ss"))
                             : m_notBefore.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_lastFailure = m_failure.reason;
    // Without auto refresh (or a tick that started this one) no try follows by itself.
    const QString then = m_autoRefresh || m_tickStarted ? QStringLiteral(" \u2014 next try ") + next
                                                        : QStringLiteral(" \u2014 auto refresh is off");
    const QString lastGood = !m_lastGood.isValid() ? QString()
                             : QStringLiteral("; last good refresh ")
                                   + m_lastGood.toString(m_lastGood.date() == now.date()
                                                             ? QStringLiteral("HH:mm:ss")
                                                             : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_services.statusModel.setStatus(
        2, (m_failure.download ? QStringLiteral("Download failed ") : QStringLiteral("Refresh failed "))
               + now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(": ") + m_failure.reason + then + lastGood);
    ended();
}
