#include "feeds/RefreshCycle.h"

#include "alerts/LatestEventLine.h"
#include "feeds/PageFetch.h"
#include "feeds/PageScanner.h"
#include "feeds/ScanContext.h"
#include "graph/GraphService.h"
#include "online/SnapshotService.h"
#include "online/VendorService.h"
#include "platform/Clock.h"
#include "platform/Transfer.h"
#include "startup/Module1.h"
#include "startup/TextNumber.h"
#include "stores/EventLogService.h"
#include "stores/HistoryService.h"

#include <cmath>

namespace {
const QString kCaptionTail = QStringLiteral(" - Tremorlight - Last Events");
}

RefreshCycle::RefreshCycle(Module1 &module, QObject *parent)
    : QObject(parent), m(module), m_scan(&PageScanner::Scan)
{
    takeIntervalFromBox();
    // The main window loads in the middle of the settings load, while the box still holds its default value.
    connect(&m, &Module1::mainWindowNeeded, this, &RefreshCycle::takeIntervalFromBox);
    connect(&m_timer, &QTimer::timeout, this, &RefreshCycle::Timer1Tick);
}

void RefreshCycle::takeIntervalFromBox()
{
    const double box = m.settings().number(LiveSettings::Refresh);
    setInterval(std::isfinite(box) ? int(qBound(0.0, std::round(box), 65536.0)) : 0);
}

void RefreshCycle::setInterval(int ms)
{
    m_timer.setInterval(qBound(1, ms, 65535));
}

void RefreshCycle::startTimer()
{
    m_timer.start();
}

void RefreshCycle::stopTimer()
{
    m_timer.stop();
}

int RefreshCycle::refreshCount() const
{
    const double count = m.settings().number(LiveSettings::Refresh);
    if (!std::isfinite(count))
        return 0;
    return TextNumber::roundHalfEven(qBound(-2147483648.0, count, 2147483647.0));
}

void RefreshCycle::Timer1Tick()
{
    m_heartbeat = m_heartbeat == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-");
    emit heartbeatChanged(m_heartbeat);

    if (m.RefreshCounter % 10 != 0) {
        ++m.RefreshCounter;
        return;
    }
    if (m.RefreshBusy)
        return;
    if (m.settings().number(LiveSettings::Refresh) <= m.RefreshCounter) {
        RefreshEvents(3);
        if (m.settings().ticked(LiveSettings::WorldSnapshot) && m.snapshot)
            m.snapshot->RefreshWorldSnapshot();
    }
    ++m.RefreshCounter;
}

void RefreshCycle::RefreshEvents(int request)
{
    Q_UNUSED(request); // every caller asks for the same refresh

    // The on-line report; its errors stay inside the vendor service.
    if (m.vendor)
        m.vendor->ReportOnline();

    m.RefreshCounter = 0;
    m.setBusy(true);
    m_timer.stop();

    bool download = true;
    // Registration on every tenth start. A busy control skips this refresh's download; the registration is
    // then tried again by the next refresh.
    if (m.vendor && m.RunCount % 10 == 0) {
        if (!PageFetch::WaitForTransfer(m.inet())) {
            download = false;
        } else {
            // The reply is not used. A vendor server that cannot be reached must not stop the refresh of the
            // zone's page, so a failed registration is only tried again next time.
            if (m.inet().OpenURL(m.vendor->RegistrationAddress()).has_value())
                m.RunCount = -1;
        }
    }

    if (download) {
        m.AlertThreshold = float(m.settings().number(LiveSettings::Alert));
        const QString address = Zones::SelectFeedUrl(m.settings(), m.servers());
        if (!address.isEmpty())
            m.FeedUrl = address;
        m.RefreshBusy = true;

        // A busy control is no failure: the later steps run on the old rows.
        if (PageFetch::WaitForTransfer(m.inet())) {
            const std::optional<QString> page = m.inet().OpenURL(m.FeedUrl);
            const Zones::Format format = Zones::formatOf(m.settings().text(LiveSettings::Area));
            // An event service answers "no events" with an empty body; any other empty page is a failure.
            if (!page || (page->isEmpty() && format != Zones::FdsnText)) {
                failurePath();
                return;
            }
            m.FeedUrl = Zones::hostRoot(m.FeedUrl);
            ScanContext context;
            context.table = &m.eventTable();
            context.sink = m.eventSink;
            context.hits = m.hitSink;
            context.hostRoot = m.FeedUrl;
            // A scan that stops early keeps the rows it added and fails the refresh.
            if (!m_scan(format, *page, context)) {
                failurePath();
                return;
            }
        }
    }

    if (!finishRefresh())
        failurePath();
}

bool RefreshCycle::finishRefresh()
{
    if (m.history) {
        // A history that cannot be written is the store's to tell; the lists and the log go on.
        m.history->AppendHistory();
        m.history->UpdateHistoryList();
    }
    m.setStatus(2, QStringLiteral("Last Refresh: ") + m.clock().now().time().toString(QStringLiteral("HH:mm:ss")));
    m.setCaption(m.latestEvent().magnitude() + kCaptionTail);
    // The timer runs after every refresh, also one asked for while auto refresh was off.
    m.RefreshBusy = false;
    m.setBusy(false);
    m_timer.start();
    if (m.settings().ticked(LiveSettings::EnableLog) && m.eventLog) {
        m.eventLog->AppendEventLog();
        m.eventLog->UpdateShowLogLink();
    }
    m.RefreshCounter = 0;
    if (m.LocalGraphOpen && m.graph)
        m.graph->DrawLocalGraph(1);
    return true;
}

void RefreshCycle::failurePath()
{
    m.RefreshBusy = false;
    m.setBusy(false);
    m_timer.start();
    // The next tick on a multiple of 10 tries again.
    m.RefreshCounter = refreshCount();
}
