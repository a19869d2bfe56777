#pragma once

#include "core/alerts/EventSink.h"

// Takes the scanned rows and counts them, for a refresh whose latest-event line does not matter.
class FakeEventSink : public EventSink
{
public:
    void ShowLatestEvent(const EventFields &) override { ++latest; }
    void UpdateStrongestEvent(const EventFields &) override { ++rows; }
    int latest = 0;
    int rows = 0;
};
