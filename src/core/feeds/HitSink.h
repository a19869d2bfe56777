#pragma once

#include <QStringList>

// The global hit map store.
class HitSink
{
public:
    virtual ~HitSink() = default;
    // fields[1..7] in the standard layout (fields[0] unused, further entries ignored).
    virtual void addHit(const QStringList &fields, bool newHit) = 0;
    virtual void resetHitMap() = 0;
};
