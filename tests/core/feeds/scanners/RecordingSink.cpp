#include "RecordingSink.h"

void RecordingSink::AddHit(const QStringList &fields, bool newHit)
{
    hits << fields;
    newHits << newHit;
}

QStringList RecordingSink::record(const EventFields &fields)
{
    QStringList r;
    for (int k = 1; k <= 8; ++k)
        r << fields.value(k);
    return r;
}
