#include "core/refresh/RefreshBackoff.h"

#include <QtGlobal>
#include <algorithm>

namespace {
constexpr qint64 kFirstWaitMs = qint64(60) * 1000;
// Doublings stop here (about 32 years), well inside 64 bits.
constexpr int kMaxDoublings = 24;
// Retry-After seconds beyond this are read as this (no overflow; still far beyond any useful wait).
constexpr qint64 kMaxRetryAfterSeconds = qint64(1) << 40;
} // namespace

qint64 RefreshBackoff::waitMs(int failures, qint64 periodMs, std::optional<qint64> retryAfterMs)
{
    const int doublings = std::clamp(failures - 1, 0, kMaxDoublings);
    qint64 wait = std::min(kFirstWaitMs << doublings, std::max<qint64>(periodMs, 0));
    if (retryAfterMs)
        wait = std::max(wait, *retryAfterMs);
    return wait;
}

std::optional<qint64> RefreshBackoff::retryAfterMs(const QByteArray &value, const QDateTime &now)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const qint64 seconds = text.size() > 13 ? kMaxRetryAfterSeconds : text.toLongLong();
        return std::min(seconds, kMaxRetryAfterSeconds) * 1000;
    }
    // The HTTP date form, "Wed, 18 Jul 2007 14:40:05 GMT"; the date reader knows the zone only as an offset.
    QByteArray date = text;
    if (date.endsWith(" GMT")) {
        date.chop(4);
        date += " +0000";
    }
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(date), Qt::RFC2822Date);
    if (!when.isValid())
        return std::nullopt;
    return std::max<qint64>(now.msecsTo(when), 0);
}
