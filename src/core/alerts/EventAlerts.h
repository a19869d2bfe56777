#pragma once

#include "core/alerts/EventTimeText.h"
#include "core/alerts/NewEvents.h"
#include "core/alerts/RaisedAlert.h"
#include "core/feeds/Zones.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class AlertSettings;
class AlertedEvents;
class DesktopNotifier;
class EventTable;
class FeedSelection;
class LinkService;
class LiveSettings;
class ServerConfig;

// The quake alert after each refresh that read its page to the end: every row new since the previous refresh
// of the same zone goes through AlertDecision ("Alert on every new event" off: the newest row only), each
// event alerts once in a run and across restarts (AlertedEvents) unless "Repeat at every refresh" is on. At a
// zone's first refresh in a run, rows older than the moment the program began watching are the feed's past,
// not news: they never alert.
class EventAlerts : public QObject
{
    Q_OBJECT
public:
    // threshold: "Alert on Mag >=" as the refresh reads it; watchStart: the moment the program watches from.
    EventAlerts(AlertSettings &settings, AlertedEvents &alerted, std::function<float()> threshold,
                std::function<QDateTime()> watchStart, const QTimeZone &localZone = QTimeZone::systemTimeZone(),
                QObject *parent = nullptr);

    // Where notifications go (null: none), and what opens an event page the user picked in one.
    void setNotifier(DesktopNotifier *notifier, LinkService *links);

    // Checks the refresh's rows. zone: what names the zone (rows are compared with its previous refresh);
    // hostRoot: the feed's host root, against which the rows' links are made whole; format: the page's, which
    // says in which zone its times are written (the 2007 pages name none).
    void checkRefresh(const EventTable &table, const QString &zone, const QString &hostRoot, Zones::Format format);
    // The same for the refresh's page as the program reads it: the zone box's zone, the feed's host root and
    // the format the settings and servers give.
    void checkPage(const EventTable &table, const LiveSettings &settings, const FeedSelection &feed,
                   const ServerConfig &servers);

    // Checks one row the push service brought or changed, as a new row of a refresh: at once, without
    // waiting for the refresh, and never again once its event alerted ("Repeat at every refresh" is for
    // refreshes). True when it alerted.
    bool checkPushed(const EventTable &table, int row, const QString &hostRoot);

    // The decision for each checked row of the last refresh, for the log of why an event did not alert.
    const QList<AlertDecision::Verdict> &lastVerdicts() const { return m_lastVerdicts; }

signals:
    // The window and siren, at most once per refresh: the strongest event that alerts.
    void alertRaised(const RaisedAlert &alert);
    // Every event that alerts, whichever way it is shown.
    void eventAlerted(const RaisedAlert &alert);
    // A line for the status bar (said once: no notification service).
    void statusNote(const QString &text);

private:
    // What the decision reads of a row; id is its identity.
    AlertDecision::Event decisionEvent(const EventRow &row, const QString &id, bool newest, bool newThisRefresh,
                                       const std::optional<QDateTime> &moment, const QDateTime &watchStart) const;
    // The alert of a row that alerts, before it is shown: its times read in the zone they were written in.
    RaisedAlert alertOf(const EventRow &row, const AlertDecision::Verdict &verdict,
                        const std::optional<QDateTime> &moment, const QTimeZone &writtenIn) const;
    // Shows the alert of a row that alerts; true when the window should show it.
    bool raise(RaisedAlert &alert, const AlertDecision::Rules &rules, float threshold);
    // The alert's time texts from the row's wall-clock reading, in the zone it was written in (none known: the
    // reading as it stands, without a zone).
    void stampTimes(RaisedAlert &alert, const QDateTime &wall, const QTimeZone &writtenIn) const;
    bool notify(const RaisedAlert &alert, float threshold);
    void noServiceOnce();

    AlertSettings &m_settings;
    AlertedEvents &m_alerted;
    std::function<float()> m_threshold;
    std::function<QDateTime()> m_watchStart;
    QTimeZone m_localZone;
    DesktopNotifier *m_notifier = nullptr;
    NewEvents m_new;
    // Per zone: the rows of its first refresh in this run that are older than the watch.
    QHash<QString, QSet<QString>> m_past;
    QList<AlertDecision::Verdict> m_lastVerdicts;
    bool m_noServiceSaid = false;
};
