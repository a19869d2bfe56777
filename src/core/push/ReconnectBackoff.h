#pragma once

#include <functional>

// The waits between attempts to reach the push service: doubling from the first to the last, each a random
// amount between half of it and all of it (never under the first), so that many programs cut off at once do
// not all come back at the same moment.
class ReconnectBackoff
{
public:
    // A number in [0, 1).
    using Random = std::function<double()>;

    static constexpr int kFirstMs = 1000;
    static constexpr int kLastMs = 5 * 60 * 1000;

    // No `random`: the process's random generator.
    explicit ReconnectBackoff(int firstMs = kFirstMs, int lastMs = kLastMs, Random random = Random());

    // The wait for attempt `attempt` (0 for the first after a loss) with the random number `r`.
    static int delayMs(int attempt, double r, int firstMs = kFirstMs, int lastMs = kLastMs);

    // The next wait; each call counts one attempt.
    int next();
    // After a connection that held: the next wait is the first again.
    void reset() { m_attempt = 0; }
    int attempts() const { return m_attempt; }

private:
    int m_firstMs;
    int m_lastMs;
    Random m_random;
    int m_attempt = 0;
};
