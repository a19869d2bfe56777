#include "core/online/WorldSnapshot.h"

#include "core/refresh/PageFetch.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/online/Transfer.h"
#include "core/settings/Module1.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

const QString kWorldListPath = QStringLiteral("/eqcenter/recenteqsww/Quakes/quakes_all.php");
const QString kGeoJsonPath = QStringLiteral("/earthquakes/feed/v1.0/summary/all_hour.geojson");

bool worldListChosen(const Module1 &m)
{
    return m.servers().feed(QStringLiteral("world_snapshot")) == QLatin1String("world-list");
}

// Whatever way a snapshot ends, the pointer comes back and the flag is down.
class SnapshotScope
{
public:
    SnapshotScope(StatusModel &status, bool &snapshotMode) : m_status(status), m_snapshotMode(snapshotMode)
    {
        m_status.setBusy(true);
    }
    ~SnapshotScope()
    {
        m_snapshotMode = false;
        m_status.setBusy(false);
    }
    SnapshotScope(const SnapshotScope &) = delete;
    SnapshotScope &operator=(const SnapshotScope &) = delete;

private:
    StatusModel &m_status;
    bool &m_snapshotMode;
};

} // namespace

WorldSnapshot::WorldSnapshot(Module1 &module, QObject *parent)
    : QObject(parent), m(module), m_scan(&PageScanner::Scan)
{
    m_timer4.setSingleShot(true);
    m_timer4.setInterval(kRetryPauseMs);
}

QString WorldSnapshot::sourceAddress() const
{
    return m.servers().base(QStringLiteral("neic")) + (worldListChosen(m) ? kWorldListPath : kGeoJsonPath);
}

Zones::Format WorldSnapshot::sourceFormat() const
{
    return worldListChosen(m) ? Zones::WorldList : Zones::UsgsGeoJson;
}

void WorldSnapshot::pause()
{
    m_timer4.start();
    while (m_timer4.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WorldSnapshot::setRefreshLink(bool enabled)
{
    if (m_refreshLink == enabled)
        return;
    m_refreshLink = enabled;
    emit refreshLinkEnabledChanged(enabled);
}

void WorldSnapshot::RefreshWorldSnapshot()
{
    QPointer<WorldSnapshot> self(this);
    SnapshotScope scope(m.statusModel(), m_snapshotMode);
    if (!PageFetch::WaitForTransfer(m.inet()))
        return;
    const QString address = sourceAddress();
    QString page;
    for (int empty = 0;;) {
        const std::optional<QString> answer = m.inet().OpenURL(address);
        if (!self || !answer)
            return;
        if (!answer->isEmpty()) {
            m_timer4.stop();
            page = *answer;
            break;
        }
        if (++empty >= kMaxEmptyAnswers) {
            // Given up until the next snapshot; the link offers the retry when the line is still empty.
            setRefreshLink(m.statusModel().globalMonitor().caption.isEmpty());
            return;
        }
        pause();
        // Another download may have started during the pause.
        if (!self || !PageFetch::WaitForTransfer(m.inet()))
            return;
    }

    GlobalMonitor line = m.statusModel().globalMonitor();
    ScanContext context;
    context.table = &m.eventTable();
    context.hits = m.hitSink;
    context.snapshotMode = true;
    context.globalMonitor = &line;
    context.hostRoot = m.servers().base(QStringLiteral("neic")) + QLatin1Char('/');
    m_snapshotMode = true;
    const bool scanned = m_scan(sourceFormat(), page, context);
    m_snapshotMode = false;
    if (!self || !scanned)
        return;
    m.statusModel().setGlobalMonitor(line);
    setRefreshLink(line.caption.isEmpty());
    if (!m_lineShown) {
        m_lineShown = true;
        emit lineShownChanged(true);
    }
}

void WorldSnapshot::RefreshLinkClicked()
{
    RefreshWorldSnapshot();
    setRefreshLink(false);
}
