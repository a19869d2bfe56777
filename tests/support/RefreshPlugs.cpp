#include "RefreshPlugs.h"

#include "ProgramParts.h"

RefreshCycle::Services RefreshPlugs::servicesOf(ProgramParts &m, QuakeAlert &alert) const
{
    return {.settings = m.settings(),
            .servers = m.servers(),
            .inet = m.inet(),
            .clock = m.clock(),
            .startup = m.startup(),
            .feed = m.feed(),
            .identity = m.identity(),
            .eventTable = m.eventTable(),
            .latestEvent = m.latestEvent(),
            .statusModel = m.statusModel(),
            .alert = alert,
            .eventSink = eventSink,
            .hitSink = hitSink,
            .history = history,
            .eventLog = eventLog,
            .vendor = vendor,
            .snapshot = snapshot};
}
