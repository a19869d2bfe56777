#pragma once

#include <QString>
#include <QStringView>
#include <QTimeZone>
#include <QHash>
#include <optional>

// Times of the machine-readable feeds: an instant (milliseconds since 1970, UTC) written as the local date
// "yyyy/mm/dd" and time "hh:mm:ss" of a time zone, so that the alert compares them with the local clock.
class FeedTime
{
public:
    // Instants the feeds may carry: years 1 to 9999.
    static constexpr qint64 kFirstMs = -62135596800000LL;
    static constexpr qint64 kLastMs = 253402300799999LL;

    // An invalid zone means the system's local time.
    explicit FeedTime(const QTimeZone &zone) : m_zone(zone) {}

    // False (nothing written) for an instant outside the years 1 to 9999.
    bool localText(qint64 msUtc, QString &date, QString &time);
    // "yyyy-mm-ddThh:mm:ss[.fraction][Z|+hh:mm|-hh:mm|+hhmm]" (a blank may stand for the "T"); a time without
    // an offset is UTC. Empty when the text is no such time.
    static std::optional<qint64> parseIso(QStringView text);

private:
    int offsetSeconds(qint64 msUtc) const;

    QTimeZone m_zone;
    // Offsets of whole hours of UTC whose start and end have the same offset (a feed spans a few hundred).
    QHash<qint64, int> m_hourOffsets;
};
