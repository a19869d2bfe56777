#pragma once

class RefreshCycle;

// Tests: one refresh, waited for with a limit.
class RefreshWait
{
public:
    // Starts a refresh and waits until it is over; false when none ended within limitMs.
    static bool refresh(RefreshCycle &cycle, int limitMs = 20000);
    // Waits until the running refresh is over (at once when none runs).
    static bool ended(RefreshCycle &cycle, int limitMs = 20000);
};
