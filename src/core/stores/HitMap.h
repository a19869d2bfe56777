#pragma once

#include "core/stores/HitList.h"
#include "core/feeds/HitSink.h"
#include "core/stores/LineFile.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <vector>

class DataFolders;

// The global hit map: hitmap.dat in the per-user data folder and, for the run, the dashes, the hit list
// and the labels that the hit map window shows.
class HitMap : public QObject, public HitSink
{
    Q_OBJECT
public:
    // Geometry in the map box's own pixels.
    static constexpr int kEquatorY = 114;
    static constexpr int kBandLeft[6] = {12, 76, 139, 203, 266, 330};
    static constexpr int kBandTop = 7;
    static constexpr int kBandWidth = 49;
    static constexpr int kBandHeight = 216;
    static constexpr int kTemplateLeft = 76;
    static constexpr int kTemplateTop = 198;
    static constexpr int kArrowSize = 16;

    // One shown dash: its left end, its row, its scale step (1..9).
    struct Marker
    {
        int left = kTemplateLeft;
        int top = kTemplateTop;
        int step = 0;
    };

    explicit HitMap(DataFolders &folders, QObject *parent = nullptr);

    // fields[1..7]: magnitude, date, time, latitude, longitude, depth, place. With newHit the hit is also
    // stored, unless it equals the file's last line.
    void addHit(const QStringList &fields, bool newHit) override;
    // Replays hitmap.dat through addHit (not stored again). Called once, at the end of the main window's load.
    void loadHitMap();
    // The same once the event loop turns (after the main window is on the screen), or before anything else
    // touches the hits, whichever comes first.
    void loadHitMapSoon();
    // Empties hitmap.dat (the Settings dialog has asked first). The run's dashes and rows stay.
    void resetHitMap() override;
    // Forgets the run's dashes, rows and labels (the window was closed with its close box).
    void clearRun();

    // The band (0..5) of a longitude.
    static int band(double longitude);

    const std::vector<Marker> &markers() const { return m_markers; }
    HitList &list();
    QString firstLabel() const;
    QString lastLabel() const;
    QString caption() const { return m_caption; }
    bool hasArrow() const { return !m_markers.empty(); }
    // The arrow's top-left corner, pointing at the newest dash, and its tooltip.
    QPoint arrowPosition() const { return m_arrow; }
    QString arrowToolTip() const { return m_arrowTip; }

signals:
    // Something shown changed (after each hit, once after the replay).
    void changed();

private:
    // Runs a replay that loadHitMapSoon() asked for and has not run yet.
    void replayIfDue();
    void addHit(const QStringView *f, bool newHit);
    void store(const QStringView *f);

    DataFolders &m_folders;
    HitList m_list;
    LineFile m_file;
    std::vector<Marker> m_markers;
    bool m_replaying = false;
    bool m_replayDue = false;
    // The last drawn hit of a replay, as views of the file's text, kept as texts when the replay ends.
    QStringView m_replayDate, m_replayTime, m_replayTip;
    bool m_replayDrew = false;
    bool m_hasFirst = false;
    QString m_firstDate, m_firstTime, m_lastDate, m_lastTime;
    bool m_hasLast = false;
    QString m_caption;
    QPoint m_arrow{0, 0};
    QString m_arrowTip;
};
