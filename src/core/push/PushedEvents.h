#pragma once

#include "core/push/EventMatch.h"
#include "core/push/PushedEvent.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QUrl>

class AlertedEvents;
class Clock;
class EventAlerts;
class EventTable;
class FeedSelection;
class LiveSettings;
class PushClient;
class ServerConfig;

// The real-time events beside the refresh: what the push service sends for the zone's region goes into the
// event list at its place in time order and through the same alert check as a refreshed row, at once. An
// update changes the row it names and may alert when the first version did not; an event alerts once,
// whichever way it came (EventMatch tells a pushed event and a refreshed row apart). The history stays the
// refresh's: a pushed event enters it with the refresh that lists it, as every other event, so each event
// has one record. The next refresh replaces the list; pushed events it does not list yet are put back after it.
class PushedEvents : public QObject
{
    Q_OBJECT
public:
    // Pushed events kept for matching and putting back; the oldest go first.
    static constexpr int kKeep = 500;

    // settings, feed: the zone as the refresh reads it (the zone box, the feed's host root); servers: where
    // the provider's event pages are (the pushed rows' links). zone: where the rows' dates and times are
    // written (invalid: the system's), as the feeds' scanners write them.
    PushedEvents(PushClient &client, EventTable &table, EventAlerts &alerts, AlertedEvents &alerted,
                 const Clock &clock, const LiveSettings &settings, const FeedSelection &feed,
                 const ServerConfig &servers, const QTimeZone &zone = QTimeZone(), QObject *parent = nullptr);

    // "Real-time events" on (with the service's address) or off.
    void setRunning(bool on, const QUrl &address);
    bool running() const { return m_running; }

    // Before the refreshed page's alert check: each row that is a pushed event takes its alert over.
    void pageScanned();
    // After the refresh: pushed events the page does not list yet go back into the list.
    void refreshEnded();

    // What the status bar and the tray say: "Live", "Not live since 10:42"; empty while off.
    QString liveText() const;
    static QString liveText(bool running, bool live, const QDateTime &since, const QDateTime &now,
                            const QString &problem = QString());

    // The events handled, for the tests and the log.
    void onCreated(const PushedEvent &event);
    void onUpdated(const PushedEvent &event);
    int keptCount() const { return int(m_kept.size()); }

signals:
    void liveTextChanged(const QString &text);
    // The connection came back: what was sent meanwhile is missing, a refresh fills it in.
    void refreshWanted();
    // A pushed event was put in the list (row) or changed it.
    void rowAdded(int row);
    void rowChanged(int row);

private:
    // The zone box's text and the feed's host root, as they stand now.
    struct Feed
    {
        QString zone;
        QString hostRoot;
    };
    struct Kept
    {
        PushedEvent event;
        // The row's identity that stands for the event (EventRow::identity).
        QString identity;
        // The refreshed page lists it (set by pageScanned).
        bool listed = false;
    };

    Feed feed() const;
    bool inZone(const PushedEvent &event) const;
    QStringList cells(const PushedEvent &event);
    EventMatch::Event matchOf(const PushedEvent &event);
    EventMatch::Event matchOfRow(int row, const QUrl &base) const;
    int rowOf(const QString &identity, const QUrl &base) const;
    int timePlace(const QDateTime &moment) const;
    Kept *kept(const QString &unid);
    // Keeps one more, the oldest going past kKeep.
    void remember(const Kept &k);
    int insert(const PushedEvent &event);
    void change(int row, const PushedEvent &event);
    void showLive();

    PushClient &m_client;
    EventTable &m_table;
    EventAlerts &m_alerts;
    AlertedEvents &m_alerted;
    const Clock &m_clock;
    const LiveSettings &m_settings;
    const FeedSelection &m_feedSelection;
    QString m_pageStart;
    QTimeZone m_zone;
    QList<Kept> m_kept;
    bool m_running = false;
    QString m_problem;
};
