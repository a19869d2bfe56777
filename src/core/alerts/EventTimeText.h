#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Event times as the lists' tooltips and the alert show them, with their zone: "21:03:40 CET" in the local
// time zone, or "20:03:40 UTC" when "Show times in UTC" is on. A zone known only by its offset reads
// "UTC+03".
class EventTimeText
{
public:
    explicit EventTimeText(const QTimeZone &local, bool utc = false) : m_local(local), m_utc(utc) {}

    void setUtc(bool on) { m_utc = on; }
    bool utc() const { return m_utc; }
    // The zone the times are shown in.
    QTimeZone zone() const;

    // "21:03:40 CET"; empty for an invalid moment.
    QString time(const QDateTime &moment) const;
    // "2026-12-18 21:03:40 CET".
    QString dateTime(const QDateTime &moment) const;
    // "CET", "CEST", "UTC", "UTC+03" at that moment.
    QString zoneName(const QDateTime &moment) const;

private:
    QTimeZone m_local;
    bool m_utc = false;
};
