#include "server/RateLimiter.h"

namespace {
constexpr qint64 kWindowMs = 60 * 1000;
}

bool RateLimiter::allow(const QString &key, qint64 nowMs)
{
    if (m_perMinute <= 0)
        return true;
    // Keys not seen for a whole window are forgotten, so the table holds only the last minute's clients.
    if (nowMs - m_lastSweep >= kWindowMs) {
        m_lastSweep = nowMs;
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            if (nowMs - it->start >= kWindowMs)
                it = m_windows.erase(it);
            else
                ++it;
        }
    }
    Window &w = m_windows[key];
    if (nowMs - w.start >= kWindowMs) {
        w.start = nowMs;
        w.count = 0;
    }
    if (w.count >= m_perMinute)
        return false;
    ++w.count;
    return true;
}
