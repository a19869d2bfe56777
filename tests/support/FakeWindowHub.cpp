#include "FakeWindowHub.h"

void FakeWindowHub::showHitMap()
{
    calls << QStringLiteral("showHitMap");
    hitMap = true;
}

void FakeWindowHub::hideHitMap()
{
    calls << QStringLiteral("hideHitMap");
    hitMap = false;
}

void FakeWindowHub::openFeltReport(bool summary, const QString &eventKey)
{
    calls << (summary ? QStringLiteral("viewReports ") : QStringLiteral("submitReport ")) + eventKey;
}

void FakeWindowHub::setAutoRefresh(bool on)
{
    calls << (on ? QStringLiteral("autoRefresh on") : QStringLiteral("autoRefresh off"));
    refreshOn = on;
}
