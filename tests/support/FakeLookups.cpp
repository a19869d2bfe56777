#include "FakeLookups.h"

void FakeLookups::readEventPage(int eventRow, std::function<void()> done)
{
    calls << QStringLiteral("readEventPage %1").arg(eventRow);
    m_table.setCell(eventRow, 4, QStringLiteral("61.234"));
    m_table.setCell(eventRow, 5, QStringLiteral("-150.5"));
    m_table.setCell(eventRow, 6, QStringLiteral("33.1"));
    done();
}

void FakeLookups::openMapQuery(const Selection &s)
{
    calls << QStringLiteral("openMapQuery %1 %2 %3").arg(s.clickedList).arg(s.eventRow).arg(s.historyRow);
}

void FakeLookups::openEventInfo(const Selection &s)
{
    calls << QStringLiteral("openEventInfo %1 %2 %3").arg(s.clickedList).arg(s.eventRow).arg(s.historyRow);
}

void FakeLookups::updateAvailable(std::function<void(bool available)> done)
{
    calls << QStringLiteral("updateAvailable");
    done(newer);
}
