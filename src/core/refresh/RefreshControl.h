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
    // The ticks counted towards the next refresh. A window sets it to have the next ticks refresh soon (a zone
    // pick, the long tag's Refresh) or to start the count again.
    virtual int counter() const = 0;
    virtual void setCounter(int ticks) = 0;
};
