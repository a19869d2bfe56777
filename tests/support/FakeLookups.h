#pragma once

#include "core/feeds/EventTable.h"
#include "gui/main/EventLookups.h"

#include <QStringList>

// Records the look-ups; the event-page read fills an Alaska row as a downloaded page would.
class FakeLookups : public EventLookups
{
public:
    explicit FakeLookups(EventTable &table) : m_table(table) {}
    void ReadEventPage(int eventRow, std::function<void()> done) override;
    void OpenMapQuery(const Selection &s) override;
    void OpenEventInfo(const Selection &s) override;
    void ConsultWiki() override { calls << QStringLiteral("ConsultWiki"); }
    void WikiThroughGoogle() override { calls << QStringLiteral("WikiThroughGoogle"); }
    void OpenHomePage() override { calls << QStringLiteral("OpenHomePage"); }
    void UpdateAvailable(std::function<void(bool available)> done) override;

    QStringList calls;
    bool newer = false;

private:
    EventTable &m_table;
};
