#pragma once

#include "core/feeds/Zones.h"
#include "core/online/SnapshotService.h"

#include <QObject>
#include <QStringView>
#include <QTimer>
#include <functional>

class EventTable;
class HitSink;
class ServerConfig;
class StatusModel;
class Transfer;
struct ScanContext;

// Downloads the worldwide list and lets its scanner, in snapshot mode, fill the Global Monitor line and the
// hit map with the newest event.
class WorldSnapshot : public QObject, public SnapshotService
{
    Q_OBJECT
public:
    using Scanner = std::function<bool(Zones::Format, const QString &, ScanContext &)>;
    // An empty page is asked for again after a pause, at most this many times in a row.
    static constexpr int kMaxEmptyAnswers = 12;
    static constexpr int kRetryPauseMs = 5000;

    // status: the busy pointer and the Global Monitor line; eventTable: the scan's table (a snapshot adds no
    // rows to it); hits: where the newest event goes.
    WorldSnapshot(const ServerConfig &servers, Transfer &inet, StatusModel &status, EventTable &eventTable,
                  HitSink &hits, QObject *parent = nullptr);

    // The source, from the [Feeds] group's world_snapshot: the USGS worldwide recent-earthquakes page
    // ("world-list") or the USGS GeoJSON feed of the past hour ("geojson", the default).
    QString sourceAddress() const;
    Zones::Format sourceFormat() const;

    void setScanner(Scanner scanner) { m_scan = std::move(scanner); }
    void setRetryPauseMs(int ms) { m_timer4.setInterval(ms); }

    void refreshWorldSnapshot(std::function<void()> done = {}) override;
    void refreshLinkClicked() override;
    bool refreshLinkEnabled() const override { return m_refreshLink; }
    bool lineShown() const override { return m_lineShown; }
    // The world page is being scanned (its rows go to the Global Monitor line and the hit map, not the table).
    bool snapshotMode() const { return m_snapshotMode; }

signals:
    void refreshLinkEnabledChanged(bool enabled);
    void lineShownChanged(bool shown);

private:
    void setRefreshLink(bool enabled);
    // One download of the list; an empty one is asked for again after a pause (the pause timer's tick, or
    // another snapshot that got the list).
    void attempt(const QString &address, int empty, std::function<void()> end);
    void scan(const QString &page);

    const ServerConfig &m_servers;
    Transfer &m_inet;
    StatusModel &m_status;
    EventTable &m_eventTable;
    HitSink &m_hits;
    Scanner m_scan;
    QTimer m_timer4;
    bool m_refreshLink = false;
    bool m_lineShown = false;
    // What goes on after the pause.
    std::function<void()> m_resume;
    bool m_snapshotMode = false;
};
