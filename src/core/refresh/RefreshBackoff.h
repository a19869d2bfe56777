#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

// How long the refresh cycle waits after a failed refresh before its ticks try again.
class RefreshBackoff
{
public:
    // The wait after `failures` failures in a row (1: the first): 1, 2, 4, 8 ... minutes, never longer than the
    // normal period between two refreshes. A server's Retry-After makes it longer, never shorter.
    static qint64 waitMs(int failures, qint64 periodMs, std::optional<qint64> retryAfterMs = std::nullopt);
    // A Retry-After value: whole seconds, or an HTTP date read against now (a past date: no wait). Nothing when
    // the value is neither.
    static std::optional<qint64> retryAfterMs(const QByteArray &value, const QDateTime &now);
};
