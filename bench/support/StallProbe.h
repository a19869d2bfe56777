#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest gap between ticks of a short timer on the calling thread while it runs: how long the event loop
// did not run.
class StallProbe
{
public:
    explicit StallProbe(int intervalMs = 5);
    void start();
    void stop();
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
