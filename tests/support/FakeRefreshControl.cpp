#include "FakeRefreshControl.h"

void FakeRefreshControl::refreshNow()
{
    calls << QStringLiteral("refreshNow");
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
