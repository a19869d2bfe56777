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
    explicit FeedTime(const QTimeZone &zone);

    // False (nothing written) for an instant outside the years 1 to 9999.
    bool localText(qint64 msUtc, QString &date, QString &time);
    // The same as views of the converter's own buffers, valid until its next conversion.
    bool localText(qint64 msUtc, QStringView &date, QStringView &time);
    // "yyyy-mm-ddThh:mm:ss[.fraction][Z|+hh:mm|-hh:mm|+hhmm]" (a blank may stand for the "T"); a time without
    // an offset is UTC. Empty when the text is no time.
    static std::optional<qint64> parseIso(QStringView text);
    // The same, remembering the last date read: a feed's rows mostly share their dates.
    std::optional<qint64> readIso(QStringView text);

private:
    // "yyyy-mm-dd" and "yyyy-mm-ddThh:mm:ss", the parts at fixed places.
    static constexpr qsizetype kIsoDate = 10;
    static constexpr qsizetype kIsoFixed = 19;
    // The day (since 1970) of the date at p; false when it is no date.
    static bool isoDays(const char16_t *p, qint64 &days);
    // The instant of s (at least kIsoFixed long) on the given day of its date.
    static std::optional<qint64> isoInstant(QStringView s, qint64 days);
    int offsetSeconds(qint64 msUtc) const;
    // The offset through the cached span, finding a new span when msUtc lies outside it.
    int offsetAt(qint64 msUtc);
    // Makes the span the one between the zone's transitions around msUtc; false when they do not bear out.
    bool spanBetweenTransitions(qint64 msUtc);
    int hourOffset(qint64 msUtc);
    // Writes the date of the local instant into m_date; returns the milliseconds since that day's start.
    qint64 writeDate(qint64 local);

    QTimeZone m_zone;
    bool m_transitions = false;
    // Instants [m_spanFrom, m_spanUntil) all have the offset m_spanOffset.
    qint64 m_spanFrom = 0;
    qint64 m_spanUntil = 0;
    int m_spanOffset = 0;
    // Offsets of whole hours of UTC whose start and end have the same offset (a feed spans a few hundred).
    QHash<qint64, int> m_hourOffsets;
    // "yyyy/mm/dd" (a year past 9999 in a zone east of UTC has five digits) and "hh:mm:ss".
    char16_t m_date[16];
    qsizetype m_dateSize = 0;
    // The local day (since 1970) m_date holds.
    qint64 m_dateDays = 0;
    char16_t m_time[8];
    // The date readIso read last, and its day.
    char16_t m_isoDate[kIsoDate];
    qint64 m_isoDays = 0;
    bool m_isoDateKept = false;
};
