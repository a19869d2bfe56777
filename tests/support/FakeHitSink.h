#pragma once

#include "core/stores/HitSink.h"

class FakeHitSink : public HitSink
{
public:
    void AddHit(const QStringList &, bool) override {}
    void ResetHitMap() override { ++resets; }
    int resets = 0;
};
