#pragma once

class EventFields;

// What the scanners' row step hands each event to: the latest-event line and the strongest-event record.
// Records always arrive in the standard field layout.
class EventSink
{
public:
    virtual ~EventSink() = default;
    virtual void showLatestEvent(const EventFields &fields) = 0;
    virtual void updateStrongestEvent(const EventFields &fields) = 0;
};
