#include "FakeLookups.h"

void FakeLookups::ReadEventPage(int eventRow, std::function<void()> done)
{
    calls << QStringLiteral("ReadEventPage %1").arg(eventRow);
    m_table.setCell(eventRow, 4, QStringLiteral("61.234"));
    m_table.setCell(eventRow, 5, QStringLiteral("-150.5"));
    m_table.setCell(eventRow, 6, QStringLiteral("33.1"));
    done();
}

void FakeLookups::OpenMapQuery(const Selection &s)
{
    calls << QStringLiteral("OpenMapQuery %1 %2 %3").arg(s.clickedList).arg(s.eventRow).arg(s.historyRow);
}

void FakeLookups::OpenEventInfo(const Selection &s)
{
    calls << QStringLiteral("OpenEventInfo %1 %2 %3").arg(s.clickedList).arg(s.eventRow).arg(s.historyRow);
}

void FakeLookups::UpdateAvailable(std::function<void(bool available)> done)
{
    calls << QStringLiteral("UpdateAvailable");
    done(newer);
}
