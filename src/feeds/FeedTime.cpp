#include "feeds/FeedTime.h"

#include <QDateTime>

namespace {

constexpr qint64 kMsPerHour = 3600000;
constexpr qint64 kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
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

// Reads exactly n digits at i.
bool digits(QStringView s, qsizetype &i, int n, int &value)
{
    if (i + n > s.size())
        return false;
    value = 0;
    for (int k = 0; k < n; ++k) {
        const char16_t c = s[i + k].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    i += n;
    return true;
}

bool expect(QStringView s, qsizetype &i, char16_t c)
{
    if (i >= s.size() || s[i] != c)
        return false;
    ++i;
    return true;
}

// Zero-padded decimal digits of a non-negative number.
char *padded(char *out, qint64 v, int width)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int k = n; k < width; ++k)
        *out++ = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

} // namespace

int FeedTime::offsetSeconds(qint64 msUtc) const
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msUtc, QTimeZone::utc());
    if (m_zone.isValid())
        return m_zone.offsetFromUtc(utc);
    return utc.toLocalTime().offsetFromUtc();
}

bool FeedTime::localText(qint64 msUtc, QString &date, QString &time)
{
    if (msUtc < kFirstMs || msUtc > kLastMs)
        return false;
    // Offsets change at most once within an hour, so an hour whose ends agree has one offset throughout.
    const qint64 hour = floorDiv(msUtc, kMsPerHour);
    int offset;
    const auto cached = m_hourOffsets.constFind(hour);
    if (cached != m_hourOffsets.cend()) {
        offset = *cached;
    } else {
        const int first = offsetSeconds(hour * kMsPerHour);
        const int last = offsetSeconds(hour * kMsPerHour + kMsPerHour - 1);
        if (first == last) {
            if (m_hourOffsets.size() >= 100000)
                m_hourOffsets.clear();
            m_hourOffsets.insert(hour, first);
            offset = first;
        } else {
            offset = offsetSeconds(msUtc);
        }
    }
    const qint64 local = msUtc + qint64(offset) * 1000;
    const qint64 days = floorDiv(local, kMsPerDay);
    const qint64 msOfDay = local - days * kMsPerDay;
    qint64 y;
    int m, d;
    civilFromDays(days, y, m, d);
    const qint64 seconds = msOfDay / 1000;
    char text[32];
    char *end = padded(text, y, 4);
    *end++ = '/';
    end = padded(end, m, 2);
    *end++ = '/';
    end = padded(end, d, 2);
    date = QString::fromLatin1(text, qsizetype(end - text));
    end = padded(text, seconds / 3600, 2);
    *end++ = ':';
    end = padded(end, seconds / 60 % 60, 2);
    *end++ = ':';
    end = padded(end, seconds % 60, 2);
    time = QString::fromLatin1(text, qsizetype(end - text));
    return true;
}

std::optional<qint64> FeedTime::parseIso(QStringView s)
{
    qsizetype i = 0;
    int year, month, day, hour, minute, second;
    if (!digits(s, i, 4, year) || !expect(s, i, u'-') || !digits(s, i, 2, month) || !expect(s, i, u'-')
        || !digits(s, i, 2, day))
        return std::nullopt;
    if (i >= s.size() || (s[i] != u'T' && s[i] != u' '))
        return std::nullopt;
    ++i;
    if (!digits(s, i, 2, hour) || !expect(s, i, u':') || !digits(s, i, 2, minute) || !expect(s, i, u':')
        || !digits(s, i, 2, second))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23
        || minute > 59 || second > 60)
        return std::nullopt;
    int ms = 0;
    if (i < s.size() && (s[i] == u'.' || s[i] == u',')) {
        ++i;
        int scale = 100;
        const qsizetype start = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            ms += (s[i].unicode() - u'0') * scale;
            scale /= 10;
            ++i;
        }
        if (i == start)
            return std::nullopt;
    }
    int offsetMinutes = 0;
    if (i < s.size()) {
        if (s[i] == u'Z' || s[i] == u'z') {
            ++i;
        } else if (s[i] == u'+' || s[i] == u'-') {
            const int sign = s[i] == u'-' ? -1 : 1;
            ++i;
            int oh, om = 0;
            if (!digits(s, i, 2, oh))
                return std::nullopt;
            if (i < s.size()) {
                expect(s, i, u':');
                if (!digits(s, i, 2, om))
                    return std::nullopt;
            }
            if (oh > 23 || om > 59)
                return std::nullopt;
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (i != s.size())
        return std::nullopt;
    const qint64 days = daysFromCivil(year, month, day);
    const qint64 msUtc = ((days * 24 + hour) * 60 + minute) * 60000 + qint64(second) * 1000 + ms
                         - qint64(offsetMinutes) * 60000;
    if (msUtc < kFirstMs || msUtc > kLastMs)
        return std::nullopt;
    return msUtc;
}
