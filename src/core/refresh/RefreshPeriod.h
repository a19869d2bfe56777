#pragma once

#include <QString>

// The time from one refresh to the next that the "Refresh" box gives. The box counts ticks of the refresh
// timer (RefreshCycle): a refresh comes on the first tick, counted from the last refresh, that is a multiple of
// 10 and not below the box's number, so every max(10, the number rounded up to a multiple of 10) ticks. The
// timer takes its interval from the box when the main window loads, before the stored value reaches it: the
// box's default, 700 ms.
class RefreshPeriod
{
public:
    static constexpr int kTickMs = 700;

    // The box's text read as the refresh cycle reads it (no number: 0; kept within the setting's range).
    static double boxNumber(const QString &boxText);
    static qint64 ticks(const QString &boxText);
    static qint64 milliseconds(const QString &boxText, int tickMs = kTickMs);
    // "every 8 min 10 s" (the time the refresh itself takes comes on top).
    static QString text(const QString &boxText, int tickMs = kTickMs);
    // "8 min 10 s", "42 s", "12 h 44 min 38 s", "4.2 s", "10 ms"; whole seconds from a minute on.
    static QString duration(qint64 ms);
};
