#pragma once

#include "core/feeds/HitSink.h"

#include <QList>
#include <QStringList>

// Records every hit handed over, whether it was new, and the resets of the hit map.
class FakeHitSink : public HitSink
{
public:
    void addHit(const QStringList &fields, bool newHit) override { hits << fields; newHits << newHit; }
    void resetHitMap() override { ++resets; }

    QList<QStringList> hits;
    QList<bool> newHits;
    int resets = 0;
};
