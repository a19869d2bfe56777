#include "core/online/WorldSnapshot.h"

#include "core/online/PageFetch.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/system/Transfer.h"
#include "core/settings/ServerConfig.h"
#include "core/status/StatusModel.h"

#include <QTimer>
#include <utility>

namespace {

const QString kWorldListPath = QStringLiteral("/eqcenter/recenteqsww/Quakes/quakes_all.php");
const QString kGeoJsonPath = QStringLiteral("/earthquakes/feed/v1.0/summary/all_hour.geojson");

bool worldListChosen(const ServerConfig &servers)
{
    return servers.feed(QStringLiteral("world_snapshot")) == QLatin1String("world-list");
}

} // namespace

WorldSnapshot::WorldSnapshot(const ServerConfig &servers, Transfer &inet, StatusModel &status, EventTable &eventTable,
                             HitSink &hits, QObject *parent)
    : QObject(parent),
      m_servers(servers),
      m_inet(inet),
      m_status(status),
      m_eventTable(eventTable),
      m_hits(hits),
      m_scan(&PageScanner::scan)
{
    m_timer4.setSingleShot(true);
    m_timer4.setInterval(kRetryPauseMs);
    connect(&m_timer4, &QTimer::timeout, this, [this] {
        if (m_resume)
            std::exchange(m_resume, nullptr)();
    });
}

QString WorldSnapshot::sourceAddress() const
{
    return m_servers.base(QStringLiteral("neic")) + (worldListChosen(m_servers) ? kWorldListPath : kGeoJsonPath);
}

Zones::Format WorldSnapshot::sourceFormat() const
{
    return worldListChosen(m_servers) ? Zones::WorldList : Zones::UsgsGeoJson;
}

void WorldSnapshot::setRefreshLink(bool enabled)
{
    if (m_refreshLink == enabled)
        return;
    m_refreshLink = enabled;
    emit refreshLinkEnabledChanged(enabled);
}

void WorldSnapshot::refreshWorldSnapshot(std::function<void()> done)
{
    m_status.setBusy(true);
    const auto end = [this, done = std::move(done)] {
        // Whatever way a snapshot ends, the pointer comes back and the flag is down.
        m_snapshotMode = false;
        m_status.setBusy(false);
        if (done)
            done();
    };
    PageFetch::whenIdle(m_inet, this, [this, end](bool idle) {
        if (!idle) {
            end();
            return;
        }
        attempt(sourceAddress(), 0, end);
    });
}

void WorldSnapshot::attempt(const QString &address, int empty, std::function<void()> end)
{
    m_inet.fetch(address, this, [this, address, empty, end](const TransferResult &answer) {
        if (!answer.ok()) {
            end();
            return;
        }
        if (!answer.body->isEmpty()) {
            m_timer4.stop();
            // A snapshot waiting out its pause goes on, as this one has ended it.
            if (m_resume)
                QTimer::singleShot(0, this, std::exchange(m_resume, nullptr));
            scan(*answer.body);
            end();
            return;
        }
        if (empty + 1 >= kMaxEmptyAnswers) {
            // Given up until the next snapshot; the link offers the retry when the line is still empty.
            setRefreshLink(m_status.globalMonitor().caption.isEmpty());
            end();
            return;
        }
        // A pause, then again; another download may have started during the pause.
        m_resume = [this, address, empty, end] {
            PageFetch::whenIdle(m_inet, this, [this, address, empty, end](bool idle) {
                if (!idle) {
                    end();
                    return;
                }
                attempt(address, empty + 1, end);
            });
        };
        m_timer4.start();
    });
}

void WorldSnapshot::scan(const QString &page)
{
    GlobalMonitor line = m_status.globalMonitor();
    ScanContext context;
    context.table = &m_eventTable;
    context.hits = &m_hits;
    context.snapshotMode = true;
    context.globalMonitor = &line;
    context.hostRoot = m_servers.base(QStringLiteral("neic")) + QLatin1Char('/');
    m_snapshotMode = true;
    const bool scanned = m_scan(sourceFormat(), page, context);
    m_snapshotMode = false;
    if (!scanned)
        return;
    m_status.setGlobalMonitor(line);
    setRefreshLink(line.caption.isEmpty());
    if (!m_lineShown) {
        m_lineShown = true;
        emit lineShownChanged(true);
    }
}

void WorldSnapshot::refreshLinkClicked()
{
    refreshWorldSnapshot([this] { setRefreshLink(false); });
}
