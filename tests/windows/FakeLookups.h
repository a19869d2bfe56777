/*
 * Turns each look-up into a line of text, so a test can compare the calls and their order with a
 * list of strings. Nothing is opened or downloaded.
 */
#pragma once

#include "feeds/EventTable.h"
#include "windows/main/EventLookups.h"

#include <QStringList>

// Records the look-ups; the event-page read fills an Alaska row as a downloaded page would.
class FakeLookups : public EventLookups
{
public:
    explicit FakeLookups(EventTable &table) : m_table(table) {}
    void ReadEventPage(int eventRow) override
    {
        calls << QStringLiteral("ReadEventPage %1").arg(eventRow);
        // Written at once, so the caller finds the cells filled when the call returns.
        m_table.setCell(eventRow, 4, QStringLiteral("61.234"));
        m_table.setCell(eventRow, 5, QStringLiteral("-150.5"));
        m_table.setCell(eventRow, 6, QStringLiteral("33.1"));
    }
    void OpenMapQuery(const Selection &s) override
    {
        // The numbers follow the order list, event row, history row: 1, 2 and 0 give "OpenMapQuery
        // 1 2 0".
        calls << QStringLiteral("OpenMapQuery %1 %2 %3").arg(s.clickedList).arg(s.eventRow).arg(s.historyRow);
    }
    void OpenEventInfo(const Selection &s) override
    {
        calls << QStringLiteral("OpenEventInfo %1 %2 %3").arg(s.clickedList).arg(s.eventRow).arg(s.historyRow);
    }
    void ConsultWiki() override { calls << QStringLiteral("ConsultWiki"); }
    void WikiThroughGoogle() override { calls << QStringLiteral("WikiThroughGoogle"); }
    void OpenHomePage() override { calls << QStringLiteral("OpenHomePage"); }
    bool UpdateAvailable() override
    {
        calls << QStringLiteral("UpdateAvailable");
        // The test sets newer beforehand to choose the answer.
        return newer;
    }

    QStringList calls;
    bool newer = false;

private:
    // Borrowed: the table must outlive this object.
    EventTable &m_table;
};
