#pragma once

#include "core/alerts/Tone.h"

#include <QList>
#include <QPair>

// Records the tones instead of playing them.
class FakeTone : public Tone
{
public:
    void Beep(int frequencyHz, int durationMs) override { tones << qMakePair(frequencyHz, durationMs); }
    QList<QPair<int, int>> tones;
};
