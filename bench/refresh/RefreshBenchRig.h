#pragma once

#include "FakeHitSink.h"
#include "FakeLinkService.h"
#include "FakeVendor.h"
#include "HttpTestServer.h"
#include "RefreshPlugs.h"
#include "RefreshStages.h"
#include "ServiceRecorder.h"
#include "TestModule.h"
#include "TimedStores.h"

#include "core/alerts/LatestEvent.h"
#include "core/alerts/QuakeAlert.h"
#include "core/refresh/RefreshCycle.h"
#include "core/stores/EventLog.h"
#include "core/stores/HistoryStore.h"
#include "platform/NetworkTransfer.h"
#include "platform/QSettingsBackend.h"

#include <functional>
#include <memory>

class MainWindow;

// The program's refresh graph over a loopback server, with the Last Events window shown. The settings are kept
// on disk, in the folder XDG_CONFIG_HOME names (a bench's own).
struct RefreshBenchRig
{
    // What a bench chooses.
    struct Setup
    {
        // The page the loopback server serves, and where.
        QByteArray path;
        HttpTestServer::Reply reply;
        // The servers' entry the area's page is downloaded from, and the area.
        QString serverKey;
        QString area;
        // Further server entries and settings; either may be empty.
        std::function<void(ServerConfig &)> moreServers = {};
        std::function<void(LiveSettings &)> moreSettings = {};
        // The log ticked and written to quakes.log; else its calls go to a recorder.
        bool writeLog = false;
        // The scan, the history, the history list, the log and the repaint each timed into stages.
        bool timeSteps = false;
    };

    explicit RefreshBenchRig(Setup setup);
    ~RefreshBenchRig();
    ProgramParts &m() { return *module; }

    // One refresh, through to the window's repaint; the event loop runs all the while. True when it ended with
    // rows in the table.
    bool refreshOnce();
    // The files and the list as before a run's first refresh on a new account.
    void forgetStores();

    const Setup setup;
    HttpTestServer server;
    ServerConfig servers;
    NetworkTransfer inet;
    TestModule t;
    QSettingsBackend settings;
    std::unique_ptr<ProgramParts> module;
    QuakeAlert alert{module->clock(), module->startup()};
    LatestEvent latest{module->latestEvent(), module->store(), &alert};
    HistoryStore history = module->makeHistoryStore();
    EventLog log{module->folders(), module->eventTable(), module->settings(), module->statusModel()};
    // The refresh's other services, idle while the refresh is timed; the recorder's calls are not read.
    FakeLinkService links;
    FakeHitSink hits;
    ServiceRecorder recorder;
    // Without a base: no on-line report.
    FakeVendor vendor{module->identity(), module->inet()};
    RefreshStages stages;
    TimedStores timed{history, logTarget(), stages};
    RefreshCycle refresh{RefreshPlugs{.eventSink = latest,
                                      .hitSink = hits,
                                      .history = historyPlug(),
                                      .eventLog = eventLogPlug(),
                                      .vendor = vendor,
                                      .snapshot = recorder}
                             .servicesOf(*module, alert)};
    std::unique_ptr<MainWindow> window;

private:
    static ServerConfig serversOf(HttpTestServer &server, const Setup &setup);
    EventLogService &logTarget();
    HistoryService &historyPlug();
    EventLogService &eventLogPlug();
};
