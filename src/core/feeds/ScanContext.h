#pragma once

#include <QString>
#include <QTimeZone>

class EventTable;
class EventSink;
class HitSink;
struct GlobalMonitor;

// What a page scanner works on: the table it fills and where the row step sends each event. In snapshot mode
// the world list scanner fills `globalMonitor` and hands the newest event to `hits` instead.
struct ScanContext
{
    EventTable *table = nullptr;
    EventSink *sink = nullptr;
    HitSink *hits = nullptr;
    bool snapshotMode = false;
    GlobalMonitor *globalMonitor = nullptr;
    // Scheme, host and "/" of the server the page came from: the Global Monitor's tag is this plus the
    // event's link, and the machine-readable feeds write their event pages relative to it.
    QString hostRoot;
    // Where the provider's page of an event service's row starts, its event id following (EventPages); empty:
    // the row links the service's own query for the event, on hostRoot.
    QString eventPageStart;
    // Zone in which the machine-readable feeds' times are shown; an invalid zone means the system's.
    QTimeZone timeZone;
    // Why the last scan stopped early; empty after a scan that ran to its end.
    QString error;
};
