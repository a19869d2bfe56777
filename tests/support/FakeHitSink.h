#pragma once

#include "core/stores/HitSink.h"

#include <QList>
#include <QStringList>

// Records every hit handed over, whether it was new, and the resets of the hit map.
class FakeHitSink : public HitSink
{
public:
    void AddHit(const QStringList &fields, bool newHit) override { hits << fields; newHits << newHit; }
    void ResetHitMap() override { ++resets; }

    QList<QStringList> hits;
    QList<bool> newHits;
    int resets = 0;
};
