#include "core/push/PushedEvents.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/alerts/EventRow.h"
#include "core/alerts/FeedDate.h"
#include "core/feeds/EventPages.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedSelection.h"
#include "core/feeds/FeedTime.h"
#include "core/feeds/FeedValues.h"
#include "core/feeds/Zones.h"
#include "core/push/PushClient.h"
#include "core/settings/LiveSettings.h"
#include "core/system/Clock.h"

namespace {

const QString kProvider = QStringLiteral("emsc");
// Columns of the standard layout (EventTable::addStandardRow).
enum Cell { Magnitude, Date, Time, Latitude, Longitude, Depth, Place, Link, MagnitudeType };
// Events older than this are not put back into the list.
constexpr qint64 kPutBackSeconds = 24 * 3600;

} // namespace

PushedEvents::PushedEvents(PushClient &client, EventTable &table, EventAlerts &alerts, AlertedEvents &alerted,
                           const Clock &clock, const LiveSettings &settings, const FeedSelection &feed,
                           const ServerConfig &servers, const QTimeZone &zone, QObject *parent)
    : QObject(parent), m_client(client), m_table(table), m_alerts(alerts), m_alerted(alerted), m_clock(clock),
      m_settings(settings), m_feedSelection(feed), m_pageStart(EventPages::pageStart(kProvider, servers)),
      m_zone(zone)
{
    connect(&m_client, &PushClient::created, this, &PushedEvents::onCreated);
    connect(&m_client, &PushClient::updated, this, &PushedEvents::onUpdated);
    connect(&m_client, &PushClient::liveChanged, this, &PushedEvents::showLive);
    connect(&m_client, &PushClient::retryScheduled, this, &PushedEvents::showLive);
    connect(&m_client, &PushClient::reconnected, this, &PushedEvents::refreshWanted);
}

void PushedEvents::setRunning(bool on, const QUrl &address)
{
    m_problem.clear();
    if (on && !(m_running && m_client.isRunning())) {
        m_running = true;
        if (!m_client.start(address))
            m_problem = m_client.lastProblem();
    } else if (!on) {
        m_running = false;
        m_client.stop();
        m_kept.clear();
    }
    showLive();
}

QString PushedEvents::liveText() const
{
    return liveText(m_running, m_client.isLive(), m_client.since(), m_clock.now(), m_problem);
}

QString PushedEvents::liveText(bool running, bool live, const QDateTime &since, const QDateTime &now,
                               const QString &problem)
{
    if (!running)
        return QString();
    if (live)
        return QStringLiteral("Live");
    if (!problem.isEmpty())
        return QStringLiteral("Not live: ") + problem;
    if (!since.isValid())
        return QStringLiteral("Not live");
    const QDateTime local = since.toLocalTime();
    // Within the day the time says it; an older loss needs its date.
    const bool today = local.date() == now.toLocalTime().date();
    return QStringLiteral("Not live since ")
           + local.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

void PushedEvents::showLive()
{
    emit liveTextChanged(liveText());
}

PushedEvents::Feed PushedEvents::feed() const
{
    return {m_settings.text(LiveSettings::Area), m_feedSelection.feedRoot()};
}

bool PushedEvents::inZone(const PushedEvent &event) const
{
    const QString zone = feed().zone;
    const std::optional<Zones::Region> region = Zones::regionOf(zone);
    if (!region || !Zones::contains(*region, event.latitude, event.longitude))
        return false;
    // The zone's magnitudes too ("World M4+"): what its refresh would not list is not its event.
    const Zones::Query &q = Zones::at(Zones::indexOf(zone)).today;
    return (q.minMagnitude <= -100 || event.magnitude >= q.minMagnitude)
           && (q.maxMagnitude >= 100 || event.magnitude <= q.maxMagnitude);
}

QStringList PushedEvents::cells(const PushedEvent &event)
{
    QStringList c;
    QString date;
    QString time;
    FeedTime(m_zone).localText(event.time.toMSecsSinceEpoch(), date, time);
    // As the event services' rows are written, so that a refresh of the same event gives the same record.
    c << FeedValues::magnitude(event.magnitude) << date << time << FeedValues::decimal(event.latitude)
      << FeedValues::decimal(event.longitude) << (event.depth ? FeedValues::decimal(*event.depth) : QString())
      << event.region << m_pageStart + QString::fromLatin1(QUrl::toPercentEncoding(event.unid));
    if (!event.magnitudeType.isEmpty())
        c << event.magnitudeType;
    return c;
}

EventMatch::Event PushedEvents::matchOf(const PushedEvent &event)
{
    EventMatch::Event e;
    e.provider = kProvider;
    e.id = event.unid;
    const QStringList c = cells(event);
    // The same wall-clock reading as the rows' (FeedDate).
    e.time = FeedDate::dateTime(c[Date], c[Time]).value_or(QDateTime());
    e.position = GeoPoint{event.latitude, event.longitude};
    e.magnitude = event.magnitude;
    return e;
}

EventMatch::Event PushedEvents::matchOfRow(int row, const QUrl &base) const
{
    const EventRow r = EventRow::read(m_table, row, base);
    EventMatch::Event e;
    if (!m_pageStart.isEmpty() && r.link.startsWith(m_pageStart)) {
        e.provider = kProvider;
        e.id = QUrl::fromPercentEncoding(r.link.mid(m_pageStart.size()).toLatin1());
    }
    e.time = FeedDate::dateTime(r.date, r.time).value_or(QDateTime());
    e.position = r.position();
    e.magnitude = r.magnitude();
    return e;
}

int PushedEvents::rowOf(const QString &identity, const QUrl &base) const
{
    for (int row = 0; row < m_table.rows(); ++row)
        if (EventRow::read(m_table, row, base).identity() == identity)
            return row;
    return -1;
}

int PushedEvents::timePlace(const QDateTime &moment) const
{
    // Newest first: before the first row that is older.
    for (int row = 0; row < m_table.rows(); ++row) {
        const EventRow r = EventRow::read(m_table, row);
        const std::optional<QDateTime> t = FeedDate::dateTime(r.date, r.time);
        if (t && *t < moment)
            return row;
    }
    return m_table.rows();
}

PushedEvents::Kept *PushedEvents::kept(const QString &unid)
{
    for (Kept &k : m_kept)
        if (k.event.unid == unid)
            return &k;
    return nullptr;
}

void PushedEvents::remember(const Kept &k)
{
    m_kept << k;
    while (m_kept.size() > kKeep)
        m_kept.removeFirst();
}

int PushedEvents::insert(const PushedEvent &event)
{
    // Pushed before the first refresh laid the list out.
    if (m_table.columns().isEmpty())
        m_table.setEventColumns(EventTable::ListLayout);
    const QStringList c = cells(event);
    const int row = timePlace(FeedDate::dateTime(c[Date], c[Time]).value_or(QDateTime()));
    m_table.insertRow(row, c);
    return row;
}

void PushedEvents::change(int row, const PushedEvent &event)
{
    const QStringList c = cells(event);
    for (int column : {Magnitude, Date, Time, Latitude, Longitude, Depth, Place})
        m_table.setCell(row, column, c[column]);
    m_table.setCell(row, MagnitudeType, event.magnitudeType);
}

void PushedEvents::onCreated(const PushedEvent &event)
{
    if (!m_running || m_table.layout() == EventTable::RegionLayout)
        return;
    if (kept(event.unid)) {
        onUpdated(event);
        return;
    }
    if (!inZone(event))
        return;
    const Feed zoneFeed = feed();
    const QUrl base(zoneFeed.hostRoot);
    const EventMatch::Event pushed = matchOf(event);
    Kept k{event, QString(), false};
    // Refreshed before it was pushed: the listed row stands for it, and has been checked already.
    for (int row = 0; row < m_table.rows(); ++row) {
        if (EventMatch::same(pushed, matchOfRow(row, base))) {
            k.identity = EventRow::read(m_table, row, base).identity();
            k.listed = true;
            remember(k);
            return;
        }
    }
    const int row = insert(event);
    k.identity = EventRow::read(m_table, row, base).identity();
    remember(k);
    emit rowAdded(row);
    m_alerts.checkPushed(m_table, row, zoneFeed.hostRoot);
}

void PushedEvents::onUpdated(const PushedEvent &event)
{
    if (!m_running || m_table.layout() == EventTable::RegionLayout)
        return;
    Kept *k = kept(event.unid);
    if (!k) {
        // Its creation was missed (before the start, or outside the zone until now).
        onCreated(event);
        return;
    }
    // An older version than the one shown changes nothing.
    if (k->event.lastUpdate.isValid() && event.lastUpdate.isValid() && event.lastUpdate < k->event.lastUpdate)
        return;
    const Feed zoneFeed = feed();
    const QUrl base(zoneFeed.hostRoot);
    int row = rowOf(k->identity, base);
    k->event = event;
    if (row < 0) {
        if (!inZone(event))
            return;
        row = insert(event);
        k->identity = EventRow::read(m_table, row, base).identity();
        emit rowAdded(row);
    } else {
        change(row, event);
        emit rowChanged(row);
    }
    m_alerts.checkPushed(m_table, row, zoneFeed.hostRoot);
}

void PushedEvents::pageScanned()
{
    if (m_kept.isEmpty())
        return;
    const QUrl base(feed().hostRoot);
    QList<EventMatch::Event> rows;
    rows.reserve(m_table.rows());
    for (int row = 0; row < m_table.rows(); ++row)
        rows << matchOfRow(row, base);
    for (Kept &k : m_kept) {
        k.listed = false;
        const EventMatch::Event pushed = matchOf(k.event);
        for (int row = 0; row < m_table.rows(); ++row) {
            if (!EventMatch::same(pushed, rows[row]))
                continue;
            const QString identity = EventRow::read(m_table, row, base).identity();
            // One event, one alert: the row of another provider alerted when the pushed one did.
            if (identity != k.identity && m_alerted.contains(k.identity) && !m_alerted.contains(identity))
                m_alerted.add(identity);
            k.identity = identity;
            k.listed = true;
            break;
        }
    }
}

void PushedEvents::refreshEnded()
{
    if (!m_running || m_table.layout() == EventTable::RegionLayout)
        return;
    const QDateTime now = m_clock.now();
    // Rows of an earlier refresh are gone: the kept events the page lists no more are no news.
    QList<Kept> keep;
    for (const Kept &k : std::as_const(m_kept)) {
        if (k.listed || !inZone(k.event) || k.event.time.secsTo(now) > kPutBackSeconds)
            continue;
        keep << k;
    }
    const QUrl base(feed().hostRoot);
    for (Kept &k : keep) {
        if (rowOf(k.identity, base) >= 0)
            continue;
        const int row = insert(k.event);
        k.identity = EventRow::read(m_table, row, base).identity();
        emit rowAdded(row);
    }
    // Listed events stay known, for their updates.
    for (const Kept &k : std::as_const(m_kept))
        if (k.listed)
            keep << k;
    m_kept = keep;
}
