#pragma once

#include <functional>

// Plays one sine tone without blocking; played runs once the tone has been heard, or at once (never before
// beep returns) when it stays silent, as without a sound device.
class Tone
{
public:
    virtual ~Tone() = default;
    virtual void beep(int frequencyHz, int durationMs, std::function<void()> played) = 0;
};
