#include "RefreshWait.h"

#include "core/refresh/RefreshCycle.h"

#include <QSignalSpy>

bool RefreshWait::refresh(RefreshCycle &cycle, int limitMs)
{
    QSignalSpy ended(&cycle, &RefreshCycle::refreshEnded);
    cycle.refreshNow();
    return !ended.isEmpty() || ended.wait(limitMs);
}

bool RefreshWait::ended(RefreshCycle &cycle, int limitMs)
{
    bool over = false;
    cycle.afterRefresh([&over] { over = true; });
    if (over)
        return true;
    QSignalSpy ended(&cycle, &RefreshCycle::refreshEnded);
    return !ended.isEmpty() || ended.wait(limitMs);
}
