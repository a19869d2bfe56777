#pragma once

#include "core/alerts/AlertSettings.h"
#include "core/online/LinkOpener.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/SettingsStore.h"
#include "core/status/ProgramExit.h"
#include "core/status/StatusModel.h"
#include "core/stores/DataFolders.h"
#include "core/feeds/FeedSelection.h"
#include "core/settings/UserIdentity.h"
#include "core/startup/StartupLoad.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class Autostart;
class Clock;
class LinkLauncher;
class SettingsBackend;
class Tone;
class Transfer;
class EventTable;
class LatestEventLine;
class EventLogService;
class HistoryStore;
class VendorProtocol;

// The state the program's parts share, built for one test as the program builds it: the settings, the
// servers, the platform's services, the folders, the zone page, the identity, the event table, the latest
// event, the status and the start-up load. The tests hand its pieces to the parts they build.
class ProgramParts : public QObject
{
    Q_OBJECT
public:
    struct Platform
    {
        SettingsBackend *settings = nullptr; // required
        Transfer *inet = nullptr;            // required: the downloader of every download
        Clock *clock = nullptr;              // required
        Autostart *autostart = nullptr;
        LinkLauncher *links = nullptr;
        Tone *tone = nullptr;
    };
    ProgramParts(const Platform &platform, const DataFolders::Locations &locations, const ServerConfig &servers, QObject *parent = nullptr);
    ~ProgramParts() override;

    // --- Services ---
    SettingsStore &store() { return m_store; }
    LiveSettings &settings() { return m_settings; }
    // The alert settings the Settings dialog's Alerts part edits.
    AlertSettings &alertSettings() { return m_alertSettings; }
    const LiveSettings &settings() const { return m_settings; }
    const ServerConfig &servers() const { return m_servers; }
    Transfer &inet() { return *m_platform.inet; }
    const Clock &clock() const { return *m_platform.clock; }
    const Platform &platform() const { return m_platform; }
    DataFolders &folders() { return m_folders; }
    const DataFolders &folders() const { return m_folders; }
    FeedSelection &feed() { return m_feed; }
    const FeedSelection &feed() const { return m_feed; }
    UserIdentity &identity() { return m_identity; }
    const UserIdentity &identity() const { return m_identity; }
    EventTable &eventTable() { return *m_eventTable; }
    LatestEventLine &latestEvent() { return *m_latestEvent; }

    // The start-up load of every setting (StartupLoad); eventLog, when there is one, shows its link.
    void loadSettings(EventLogService *eventLog = nullptr);
    StartupLoad &startup() { return m_startup; }
    // How the program ends.
    ProgramExit &programExit() { return m_programExit; }

    // The status bar, caption and busy pointer the windows observe.
    StatusModel &statusModel() { return m_statusModel; }
    const StatusModel &statusModel() const { return m_statusModel; }

    // --- Parts many tests build from these, as the program builds them ---
    // QObjects cannot move, so they are made in place: `HistoryStore history = m.makeHistoryStore();`.
    LinkOpener::Services linkServices(LinkLauncher &launcher);
    VendorProtocol makeVendorProtocol();
    HistoryStore makeHistoryStore();

private:
    Platform m_platform;
    DataFolders m_folders;
    FeedSelection m_feed;
    UserIdentity m_identity;
    ServerConfig m_servers;
    SettingsStore m_store;
    LiveSettings m_settings;
    AlertSettings m_alertSettings;
    EventTable *m_eventTable;
    LatestEventLine *m_latestEvent;
    StatusModel m_statusModel;
    StartupLoad m_startup;
    ProgramExit m_programExit;
};
