#pragma once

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
};
