#include "core/feeds/FeedTime.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kMsPerHour = 3600000;
constexpr qint64 kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date of the years 1 and on (unsigned arithmetic: cheaper).
qint64 daysFromCivil(int year, int m, int d)
{
    const unsigned y = unsigned(year) - (m <= 2);
    const unsigned era = y / 400;
    const unsigned yoe = y - era * 400;
    const unsigned doy = (153 * unsigned(m + (m > 2 ? -3 : 9)) + 2) / 5 + unsigned(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return qint64(era) * 146097 + qint64(doe) - 719468;
}

void civilFromDays(qint64 z, qint64 &y, int &m, int &d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(qint64 y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Zero-padded decimal digits of a non-negative number.
char16_t *padded(char16_t *out, qint64 v, int width)
{
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int k = n; k < width; ++k)
        *out++ = u'0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

void twoDigits(char16_t *out, unsigned v)
{
    out[0] = char16_t(u'0' + v / 10);
    out[1] = char16_t(u'0' + v % 10);
}

// The n digits at p, or -1 when one is no digit ("yyyy-mm-ddThh:mm:ss" has them at fixed places).
int fixedNumber(const char16_t *p, int n)
{
    int value = 0;
    for (int k = 0; k < n; ++k) {
        const unsigned digit = unsigned(p[k]) - u'0';
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

} // namespace

FeedTime::FeedTime(const QTimeZone &zone) : m_zone(zone), m_transitions(zone.isValid() && zone.hasTransitions())
{
}

int FeedTime::offsetSeconds(qint64 msUtc) const
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msUtc, QTimeZone::utc());
    if (m_zone.isValid())
        return m_zone.offsetFromUtc(utc);
    return utc.toLocalTime().offsetFromUtc();
}

int FeedTime::offsetAt(qint64 msUtc)
{
    if (msUtc >= m_spanFrom && msUtc < m_spanUntil)
        return m_spanOffset;
    if (m_transitions && spanBetweenTransitions(msUtc))
        return m_spanOffset;
    return hourOffset(msUtc);
}

bool FeedTime::spanBetweenTransitions(qint64 msUtc)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(msUtc, QTimeZone::utc());
    const QTimeZone::OffsetData before = m_zone.previousTransition(at.addMSecs(1));
    const QTimeZone::OffsetData after = m_zone.nextTransition(at);
    const qint64 from = before.atUtc.isValid() ? std::max(before.atUtc.toMSecsSinceEpoch(), kFirstMs) : kFirstMs;
    const qint64 until =
        after.atUtc.isValid() ? std::min(after.atUtc.toMSecsSinceEpoch(), kLastMs + 1) : kLastMs + 1;
    if (!(from <= msUtc && msUtc < until))
        return false;
    // The offsets come from the same data as the transitions; both ends agreeing with msUtc confirm it.
    const int offset = offsetSeconds(msUtc);
    if (offsetSeconds(from) != offset || offsetSeconds(until - 1) != offset)
        return false;
    m_spanFrom = from;
    m_spanUntil = until;
    m_spanOffset = offset;
    return true;
}

int FeedTime::hourOffset(qint64 msUtc)
{
    // Offsets change at most once within an hour, so an hour whose ends agree has one offset throughout.
    const qint64 hour = floorDiv(msUtc, kMsPerHour);
    int offset;
    const auto cached = m_hourOffsets.constFind(hour);
    if (cached != m_hourOffsets.cend()) {
        offset = *cached;
    } else {
        const int first = offsetSeconds(hour * kMsPerHour);
        const int last = offsetSeconds(hour * kMsPerHour + kMsPerHour - 1);
        if (first != last)
            return offsetSeconds(msUtc);
        if (m_hourOffsets.size() >= 100000)
            m_hourOffsets.clear();
        m_hourOffsets.insert(hour, first);
        offset = first;
    }
    // An hour next to the span with the span's offset extends it: feeds come in order of time.
    const qint64 from = hour * kMsPerHour;
    const qint64 until = from + kMsPerHour;
    if (offset == m_spanOffset && until == m_spanFrom) {
        m_spanFrom = from;
    } else if (offset == m_spanOffset && from == m_spanUntil) {
        m_spanUntil = until;
    } else {
        m_spanFrom = from;
        m_spanUntil = until;
        m_spanOffset = offset;
    }
    return offset;
}

bool FeedTime::localText(qint64 msUtc, QString &date, QString &time)
{
    QStringView dateView;
    QStringView timeView;
    if (!localText(msUtc, dateView, timeView))
        return false;
    date = dateView.toString();
    time = timeView.toString();
    return true;
}

bool FeedTime::localText(qint64 msUtc, QStringView &date, QStringView &time)
{
    if (msUtc < kFirstMs || msUtc > kLastMs)
        return false;
    const qint64 local = msUtc + qint64(offsetAt(msUtc)) * 1000;
    // A feed's events mostly share a few days: the date is written once for each run of one day.
    qint64 sinceDay = local - m_dateDays * kMsPerDay;
    if (m_dateSize == 0 || quint64(sinceDay) >= quint64(kMsPerDay))
        sinceDay = writeDate(local);
    // Within a day the numbers fit 32 bits, whose division by a constant is cheap.
    const unsigned seconds = unsigned(sinceDay) / 1000;
    const unsigned hours = seconds / 3600;
    const unsigned minutes = seconds / 60 - hours * 60;
    twoDigits(m_time, hours);
    m_time[2] = u':';
    twoDigits(m_time + 3, minutes);
    m_time[5] = u':';
    twoDigits(m_time + 6, seconds - (hours * 60 + minutes) * 60);
    date = QStringView(m_date, m_dateSize);
    time = QStringView(m_time, 8);
    return true;
}

qint64 FeedTime::writeDate(qint64 local)
{
    const qint64 days = floorDiv(local, kMsPerDay);
    qint64 y;
    int m, d;
    civilFromDays(days, y, m, d);
    char16_t *end = padded(m_date, y, 4);
    *end++ = u'/';
    end = padded(end, m, 2);
    *end++ = u'/';
    end = padded(end, d, 2);
    m_dateSize = end - m_date;
    m_dateDays = days;
    return local - days * kMsPerDay;
}

std::optional<qint64> FeedTime::parseIso(QStringView s)
{
    qint64 days;
    if (s.size() < kIsoFixed || !isoDays(s.utf16(), days))
        return std::nullopt;
    return isoInstant(s, days);
}

std::optional<qint64> FeedTime::readIso(QStringView s)
{
    if (s.size() < kIsoFixed)
        return std::nullopt;
    const char16_t *const p = s.utf16();
    qint64 days = m_isoDays;
    if (!m_isoDateKept || std::memcmp(p, m_isoDate, sizeof m_isoDate) != 0) {
        if (!isoDays(p, days))
            return std::nullopt;
        std::copy(p, p + kIsoDate, m_isoDate);
        m_isoDays = days;
        m_isoDateKept = true;
    }
    return isoInstant(s, days);
}

bool FeedTime::isoDays(const char16_t *p, qint64 &days)
{
    if (p[4] != u'-' || p[7] != u'-')
        return false;
    const int year = fixedNumber(p, 4);
    const int month = fixedNumber(p + 5, 2);
    const int day = fixedNumber(p + 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    days = daysFromCivil(year, month, day);
    return true;
}

std::optional<qint64> FeedTime::isoInstant(QStringView s, qint64 days)
{
    const char16_t *const p = s.utf16();
    const char16_t *const end = p + s.size();
    if ((p[10] != u'T' && p[10] != u' ') || p[13] != u':' || p[16] != u':')
        return std::nullopt;
    // Six digits checked together, without a branch for each: a character that is none is past 9 as unsigned.
    const unsigned d[6] = {unsigned(p[11]) - u'0', unsigned(p[12]) - u'0', unsigned(p[14]) - u'0',
                           unsigned(p[15]) - u'0', unsigned(p[17]) - u'0', unsigned(p[18]) - u'0'};
    if ((d[0] > 9) | (d[1] > 9) | (d[2] > 9) | (d[3] > 9) | (d[4] > 9) | (d[5] > 9))
        return std::nullopt;
    const unsigned hour = d[0] * 10 + d[1];
    const unsigned minute = d[2] * 10 + d[3];
    const unsigned second = d[4] * 10 + d[5];
    if (hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    const char16_t *at = p + kIsoFixed;
    int ms = 0;
    if (at != end && (*at == u'.' || *at == u',')) {
        const char16_t *const fraction = ++at;
        int scale = 100;
        for (; at != end && unsigned(*at) - u'0' < 10; ++at) {
            ms += int(*at - u'0') * scale;
            scale /= 10;
        }
        if (at == fraction)
            return std::nullopt;
    }
    int offsetMinutes = 0;
    if (at != end) {
        if (*at == u'Z' || *at == u'z') {
            ++at;
        } else if (*at == u'+' || *at == u'-') {
            const int sign = *at == u'-' ? -1 : 1;
            ++at;
            int oh = 0;
            int om = 0;
            if (end - at < 2 || (oh = fixedNumber(at, 2)) < 0)
                return std::nullopt;
            at += 2;
            if (at != end) {
                if (*at == u':')
                    ++at;
                if (end - at < 2 || (om = fixedNumber(at, 2)) < 0)
                    return std::nullopt;
                at += 2;
            }
            if (oh > 23 || om > 59)
                return std::nullopt;
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (at != end)
        return std::nullopt;
    const qint64 msUtc = ((days * 24 + hour) * 60 + minute) * 60000 + qint64(second) * 1000 + ms
                         - qint64(offsetMinutes) * 60000;
    if (msUtc < kFirstMs || msUtc > kLastMs)
        return std::nullopt;
    return msUtc;
}
