#pragma once

#include "core/refresh/RefreshControl.h"

#include <QStringList>
#include <functional>

// A refresh cycle that records the requests and keeps the timer's state; `onRefresh` can stand in for a scan.
class FakeRefreshControl : public RefreshControl
{
public:
    void refreshNow() override;
    void startTimer() override;
    void stopTimer() override;
    bool timerActive() const override { return active; }
    int counter() const override { return ticks; }
    void setCounter(int value) override { ticks = value; }

    QStringList calls;
    bool active = false;
    int ticks = 0;
    std::function<void()> onRefresh;
};
