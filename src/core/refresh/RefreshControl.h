#pragma once

#include <functional>

// The refresh cycle as the windows drive it: one refresh now, and the refresh timer (auto refresh).
class RefreshControl
{
public:
    virtual ~RefreshControl() = default;
    virtual void refreshNow() = 0;
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual bool timerActive() const = 0;
    // Runs then when the running refresh is over, at once when none runs.
    virtual void afterRefresh(std::function<void()> then) { then(); }
};
