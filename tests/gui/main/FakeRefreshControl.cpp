#include "FakeRefreshControl.h"

void FakeRefreshControl::RefreshEvents(int request)
{
    calls << QStringLiteral("RefreshEvents %1").arg(request);
    if (onRefresh)
        onRefresh();
}

void FakeRefreshControl::startTimer()
{
    calls << QStringLiteral("startTimer");
    active = true;
}

void FakeRefreshControl::stopTimer()
{
    calls << QStringLiteral("stopTimer");
    active = false;
}
