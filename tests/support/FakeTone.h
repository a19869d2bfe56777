#pragma once

#include "core/system/Tone.h"

#include <QList>
#include <QPair>

// Records the tones instead of playing them; each counts as heard at once.
class FakeTone : public Tone
{
public:
    void beep(int frequencyHz, int durationMs, std::function<void()> played) override
    {
        tones << qMakePair(frequencyHz, durationMs);
        if (whileSounding)
            whileSounding();
        if (played)
            played();
    }
    QList<QPair<int, int>> tones;
    // Runs during each tone, as an event handled while it sounds.
    std::function<void()> whileSounding;
};
