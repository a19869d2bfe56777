#pragma once

#include "core/refresh/RefreshCycle.h"

class ProgramParts;

// The plug-ins a test's refresh cycle talks to; the rest of its services come from the test's module.
struct RefreshPlugs
{
    EventSink &eventSink;
    HitSink &hitSink;
    HistoryService &history;
    EventLogService &eventLog;
    VendorService &vendor;
    SnapshotService &snapshot;

    RefreshCycle::Services servicesOf(ProgramParts &m, QuakeAlert &alert) const;
};
