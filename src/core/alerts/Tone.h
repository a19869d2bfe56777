#pragma once

// Plays one sine tone and returns when it has been heard (events keep running meanwhile).
// Stays silent, without failing, when no sound device is there.
class Tone
{
public:
    virtual ~Tone() = default;
    virtual void Beep(int frequencyHz, int durationMs) = 0;
};
