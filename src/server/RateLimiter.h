#pragma once

#include <QHash>
#include <QString>

// Requests counted per key (a client address, a machine id) in windows of one minute.
class RateLimiter
{
public:
    // perMinute 0: no limit.
    explicit RateLimiter(int perMinute) : m_perMinute(perMinute) {}

    // Counts one request; false when the key has used up this minute's share.
    bool allow(const QString &key, qint64 nowMs);

private:
    struct Window
    {
        qint64 start = 0;
        int count = 0;
    };
    int m_perMinute;
    qint64 m_lastSweep = 0;
    QHash<QString, Window> m_windows;
};
