#pragma once

#include "core/feeds/EventTable.h"
#include "gui/main/EventLookups.h"

#include <QStringList>

// Records the look-ups; the event-page read fills an Alaska row as a downloaded page would.
class FakeLookups : public EventLookups
{
public:
    explicit FakeLookups(EventTable &table) : m_table(table) {}
    void readEventPage(int eventRow, std::function<void()> done) override;
    void openMapQuery(const Selection &s) override;
    void openEventInfo(const Selection &s) override;
    void consultWiki() override { calls << QStringLiteral("consultWiki"); }
    void wikiThroughGoogle() override { calls << QStringLiteral("wikiThroughGoogle"); }
    void openHomePage() override { calls << QStringLiteral("openHomePage"); }
    void updateAvailable(std::function<void(bool available)> done) override;

    QStringList calls;
    bool newer = false;

private:
    EventTable &m_table;
};
