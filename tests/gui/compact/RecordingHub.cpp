/*
 * Records hit map and auto refresh requests and keeps the resulting state for the query methods to
 * return.
 */
#include "RecordingHub.h"

void RecordingHub::showHitMap()
{
    calls << QStringLiteral("showHitMap");
    hitMap = true;
}

void RecordingHub::hideHitMap()
{
    calls << QStringLiteral("hideHitMap");
    hitMap = false;
}

void RecordingHub::setAutoRefresh(bool on)
{
    calls << (on ? QStringLiteral("autoRefresh on") : QStringLiteral("autoRefresh off"));
    refreshOn = on;
}
