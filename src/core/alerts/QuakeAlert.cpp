#include "core/alerts/QuakeAlert.h"

#include "core/alerts/FeedDate.h"
#include "core/feeds/EventFields.h"
#include "core/system/Clock.h"
#include "core/startup/StartupLoad.h"
#include "core/settings/TextNumber.h"

namespace {

// The wall-clock reading as it stands, to the second.
QDateTime wallClock(const QDateTime &t)
{
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

} // namespace

QuakeAlert::QuakeAlert(const Clock &clock, StartupLoad &startup, QObject *parent)
    : QObject(parent), m_clock(clock), m_referenceTime(clock.now())
{
    connect(&startup, &StartupLoad::mainWindowNeeded, this, &QuakeAlert::resetReferenceTime);
}

QDateTime QuakeAlert::referenceTimeFor(const QDateTime &now)
{
    const QTime time = now.time();
    return QDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()), now.timeSpec()).addSecs(-1);
}

bool QuakeAlert::afterReference(const QDateTime &reference, const QDateTime &eventTime)
{
    return wallClock(reference).secsTo(wallClock(eventTime)) > 1;
}

void QuakeAlert::resetReferenceTime()
{
    m_referenceTime = referenceTimeFor(m_clock.now());
}

void QuakeAlert::checkQuakeAlert(const EventFields &fields)
{
    const std::optional<QDateTime> eventTime =
        FeedDate::dateTime(fields.value(EventFields::Date), fields.value(EventFields::Time));
    if (!eventTime)
        return;
    if (!m_referenceTime.isValid())
        resetReferenceTime();

    const float magnitude = float(TextNumber::value(fields.value(EventFields::Magnitude)));
    if (magnitude < m_threshold)
        return;
    // Only an event more than one second after the reference counts.
    if (!afterReference(m_referenceTime, *eventTime))
        return;
    emit alertRaised(fields.value(EventFields::Magnitude));
}
