#include "WindowServices.h"

#include "ProgramParts.h"

QuakeAlertWindow::Services WindowServices::alertWindow(ProgramParts &m, LinkService &links, AlarmService &alarm)
{
    return {.settings = m.settings(),
            .servers = m.servers(),
            .clock = m.clock(),
            .feed = m.feed(),
            .eventTable = m.eventTable(),
            .links = links,
            .alarm = alarm};
}

CompactDisplay::Services WindowServices::compact(ProgramParts &m, RefreshControl &refresh, LinkService &links)
{
    return {m.settings(),    m.store(),       m.servers(),     m.folders(), m.feed(), m.eventTable(),
            m.latestEvent(), m.statusModel(), m.programExit(), refresh,     links};
}

SettingsDialog::Services WindowServices::settingsDialog(ProgramParts &m, RefreshControl &refresh, AlarmService &alarm,
                                                        EventLogService &eventLog, HitSink &hitSink, LinkService &links)
{
    return {m.settings(), m.alertSettings(), m.servers(), m.folders(), m.feed(), m.eventTable(),
            refresh,      alarm,             eventLog,    hitSink,     links};
}

MainWindow::Services WindowServices::mainWindow(ProgramParts &m, RefreshControl &refresh, LinkService &links,
                                                VendorService &vendor, SnapshotService &snapshot)
{
    return {m.settings(),    m.store(),       m.servers(),     m.clock(), m.folders(), m.feed(), m.eventTable(),
            m.latestEvent(), m.statusModel(), m.programExit(), refresh,   links,       vendor,   snapshot};
}
