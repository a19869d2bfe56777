#include "FakeWindowHub.h"

void FakeWindowHub::openFeltReport(bool summary, const QString &eventKey)
{
    calls << (summary ? QStringLiteral("viewReports ") : QStringLiteral("submitReport ")) + eventKey;
}
