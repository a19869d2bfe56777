#include "core/alerts/EventAlerts.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/DesktopNotifier.h"
#include "core/alerts/FeedDate.h"
#include "core/alerts/GeoDistance.h"
#include "core/alerts/QuakeAlert.h"
#include "core/alerts/QuakeNotice.h"
#include "core/alerts/RowTimeTip.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedSelection.h"
#include "core/settings/LiveSettings.h"
#include "core/online/LinkService.h"
#include "core/alerts/AlertSettings.h"

#include <QUrl>

EventAlerts::EventAlerts(AlertSettings &settings, AlertedEvents &alerted, std::function<float()> threshold,
                         std::function<QDateTime()> watchStart, const QTimeZone &localZone, QObject *parent)
    : QObject(parent), m_settings(settings), m_alerted(alerted), m_threshold(std::move(threshold)),
      m_watchStart(std::move(watchStart)), m_localZone(localZone)
{
}

void EventAlerts::setNotifier(DesktopNotifier *notifier, LinkService *links)
{
    if (m_notifier)
        disconnect(m_notifier, nullptr, this, nullptr);
    m_notifier = notifier;
    if (!m_notifier)
        return;
    connect(m_notifier, &DesktopNotifier::availabilityChanged, this, [this](bool available) {
        if (!available && m_settings.ticked(AlertSettings::AlertDesktop))
            noServiceOnce();
    });
    if (links)
        connect(m_notifier, &DesktopNotifier::openEventPageRequested, this,
                [links](const QUrl &page) { links->openLink(page.toString()); });
}

void EventAlerts::checkRefresh(const EventTable &table, const QString &zone, const QString &hostRoot,
                               Zones::Format format)
{
    const QUrl base(hostRoot);
    const float threshold = m_threshold();
    const AlertDecision::Rules rules = m_settings.rules(threshold);
    const QDateTime watchStart = m_watchStart();
    const bool firstRefresh = !m_new.hasPrevious(zone);
    const QStringList ids = NewEvents::identities(table, base);
    const QVector<int> newRows = m_new.update(zone, ids);
    const QSet<QString> fresh = [&] {
        QSet<QString> s;
        for (int row : newRows)
            s.insert(ids[row]);
        return s;
    }();
    QSet<QString> &past = m_past[zone];

    const QTimeZone writtenIn = RowTimeTip::writtenIn(format, m_localZone);
    m_lastVerdicts.clear();
    std::optional<RaisedAlert> strongest;
    const QVector<int> rows = rules.everyNew ? [&] {
        QVector<int> all;
        for (int row = 0; row < table.rows(); ++row)
            all << row;
        return all;
    }() : NewEvents::newestOnly(table);
    QSet<QString> seen;
    for (int row : rows) {
        const QString &id = ids[row];
        if (seen.contains(id))
            continue;
        seen.insert(id);
        const EventRow eventRow = EventRow::read(table, row, base);
        const std::optional<QDateTime> moment = FeedDate::dateTime(eventRow.date, eventRow.time);
        const bool afterWatch = moment && watchStart.isValid() ? QuakeAlert::afterReference(watchStart, *moment)
                                                               : !firstRefresh;
        // The feed's past as the program found it: listed at the zone's first refresh, older than the watch.
        if (firstRefresh && !afterWatch)
            past.insert(id);
        if (rules.everyNew && past.contains(id))
            continue;

        const AlertDecision::Event event = decisionEvent(eventRow, id, row == 0, fresh.contains(id), moment,
                                                         watchStart);
        const AlertDecision::Verdict verdict = AlertDecision::decide(event, rules);
        m_lastVerdicts << verdict;
        if (!verdict.alert)
            continue;
        if (!event.alreadyAlerted)
            m_alerted.add(id);

        RaisedAlert alert = alertOf(eventRow, verdict, moment, writtenIn);
        if (raise(alert, rules, threshold)) {
            if (!strongest || event.magnitude.value_or(0) > strongest->row.magnitude().value_or(0))
                strongest = alert;
        }
    }
    if (strongest)
        emit alertRaised(*strongest);
}

void EventAlerts::checkPage(const EventTable &table, const LiveSettings &settings, const FeedSelection &feed,
                            const ServerConfig &servers)
{
    checkRefresh(table, settings.text(LiveSettings::Area), feed.feedRoot(), Zones::formatOf(settings, servers));
}

bool EventAlerts::checkPushed(const EventTable &table, int row, const QString &hostRoot)
{
    if (row < 0 || row >= table.rows())
        return false;
    const float threshold = m_threshold();
    AlertDecision::Rules rules = m_settings.rules(threshold);
    rules.repeat = false;
    const QDateTime watchStart = m_watchStart();
    const EventRow eventRow = EventRow::read(table, row, QUrl(hostRoot));
    const QString id = eventRow.identity();
    const std::optional<QDateTime> moment = FeedDate::dateTime(eventRow.date, eventRow.time);

    const AlertDecision::Event event = decisionEvent(eventRow, id, row == 0, true, moment, watchStart);
    const AlertDecision::Verdict verdict = AlertDecision::decide(event, rules);
    m_lastVerdicts = {verdict};
    if (!verdict.alert)
        return false;
    m_alerted.add(id);

    // Pushed rows are written as the event service's rows: in the local zone.
    RaisedAlert alert = alertOf(eventRow, verdict, moment, m_localZone);
    if (raise(alert, rules, threshold))
        emit alertRaised(alert);
    return true;
}

AlertDecision::Event EventAlerts::decisionEvent(const EventRow &row, const QString &id, bool newest,
                                                bool newThisRefresh, const std::optional<QDateTime> &moment,
                                                const QDateTime &watchStart) const
{
    AlertDecision::Event event;
    event.magnitude = row.magnitude();
    event.position = row.position();
    event.newest = newest;
    event.newThisRefresh = newThisRefresh;
    event.alreadyAlerted = m_alerted.contains(id);
    event.afterWatchStart = moment && QuakeAlert::afterReference(watchStart, *moment);
    return event;
}

RaisedAlert EventAlerts::alertOf(const EventRow &row, const AlertDecision::Verdict &verdict,
                                 const std::optional<QDateTime> &moment, const QTimeZone &writtenIn) const
{
    RaisedAlert alert;
    alert.row = row;
    alert.verdict = verdict;
    if (moment)
        stampTimes(alert, *moment, writtenIn);
    return alert;
}

void EventAlerts::stampTimes(RaisedAlert &alert, const QDateTime &wall, const QTimeZone &writtenIn) const
{
    if (!writtenIn.isValid()) {
        alert.moment = wall;
        alert.timeText = wall.toString(QStringLiteral("HH:mm:ss"));
        alert.dateTimeText = wall.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return;
    }
    // FeedDate holds the wall-clock reading as if in UTC; the same reading in the zone it was written in.
    const QDateTime instant(wall.date(), wall.time(), writtenIn);
    const EventTimeText times(m_localZone, m_settings.ticked(AlertSettings::TimesInUtc));
    alert.moment = instant;
    alert.timeText = times.time(instant);
    alert.dateTimeText = times.dateTime(instant);
}

bool EventAlerts::raise(RaisedAlert &alert, const AlertDecision::Rules &rules, float threshold)
{
    const std::optional<GeoPoint> position = alert.row.position();
    if (rules.home && position)
        alert.fromHome = GeoDistance::text(*rules.home, *position);
    emit eventAlerted(alert);
    const bool notified = m_settings.ticked(AlertSettings::AlertDesktop) && notify(alert, threshold);
    // Without a notification the window stands in, whatever the setting says: an alert is never silent.
    return m_settings.ticked(AlertSettings::AlertWindow) || !notified;
}

bool EventAlerts::notify(const RaisedAlert &alert, float threshold)
{
    if (!m_notifier || m_notifier->availability() == DesktopNotifier::Availability::Unavailable) {
        noServiceOnce();
        return false;
    }
    QuakeFacts facts;
    facts.magnitude = alert.row.magnitude().value_or(0);
    facts.place = alert.row.place;
    facts.timeText = alert.dateTimeText;
    facts.fromHome = alert.fromHome;
    const QUrl page(alert.row.link);
    if (!m_notifier->notify(QuakeNotice::summary(facts), QuakeNotice::body(facts),
                            QuakeNotice::isCritical(facts.magnitude, threshold), page)) {
        noServiceOnce();
        return false;
    }
    return true;
}

void EventAlerts::noServiceOnce()
{
    if (m_noServiceSaid)
        return;
    m_noServiceSaid = true;
    emit statusNote(QStringLiteral("No desktop notification service: alerts show in the alert window only"));
}
