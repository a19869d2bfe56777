#pragma once

#include "gui/alert/QuakeAlertWindow.h"
#include "gui/compact/CompactDisplay.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/SettingsDialog.h"

class AlarmService;
class EventLogService;
class HitSink;
class LinkService;
class ProgramParts;
class RefreshControl;
class SnapshotService;
class VendorService;

// The pieces of a test's ProgramParts that a window is given, with the subsystems the test chooses.
class WindowServices
{
public:
    static QuakeAlertWindow::Services alertWindow(ProgramParts &m, LinkService &links, AlarmService &alarm);
    static CompactDisplay::Services compact(ProgramParts &m, RefreshControl &refresh, LinkService &links);
    static MainWindow::Services mainWindow(ProgramParts &m, RefreshControl &refresh, LinkService &links,
                                           VendorService &vendor, SnapshotService &snapshot);
    static SettingsDialog::Services settingsDialog(ProgramParts &m, RefreshControl &refresh, AlarmService &alarm,
                                                   EventLogService &eventLog, HitSink &hitSink, LinkService &links);
};
