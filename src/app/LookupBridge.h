#pragma once

#include "gui/main/EventLookups.h"

class Module1;

// The main window's look-ups, answered by the online services plugged into Module1.
class LookupBridge : public EventLookups
{
public:
    explicit LookupBridge(Module1 &module) : m(module) {}

    void ReadEventPage(int eventRow, std::function<void()> done) override;
    void OpenMapQuery(const Selection &selection) override;
    void OpenEventInfo(const Selection &selection) override;
    void ConsultWiki() override;
    void WikiThroughGoogle() override;
    void OpenHomePage() override;
    void UpdateAvailable(std::function<void(bool available)> done) override;

private:
    // Hands the window's selection to the link service.
    bool select(const Selection &selection);

    Module1 &m;
};
