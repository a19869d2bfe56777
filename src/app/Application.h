#pragma once

#include "core/feeds/FeedSelection.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/UserIdentity.h"
#include "core/status/StatusModel.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactDisplay.h"

#include <QObject>
#include <QPointer>
#include <memory>

class DataFolders;
class EventTable;
class LatestEventLine;
class LiveSettings;
class ProgramExit;
class SettingsStore;
class StartupLoad;
class QSettingsBackend;
class NetworkTransfer;
class SystemClock;
class XdgAutostart;
class AudioTone;
class QuakeAlert;
class LatestEvent;
class AlarmSweep;
class AlertPresenter;
class RefreshCycle;
class MainWindow;
class AboutWindow;
class SupportBanner;
class AboutYouNotice;
class LocalAreaGraphWindow;
class ShortBar;
class SettingsDialog;
class LookupBridge;
class DesktopLinkLauncher;
class VendorProtocol;
class LinkOpener;
class WorldSnapshot;
class FeltReportWindow;
class HistoryStore;
class EventLog;
class HitMap;
class HitMapWindow;
class LongTag;
class SquareBar;
class TrayIcon;
class TrayBridge;
class AlertSettings;
class AlertedEvents;
class EventAlerts;
class FromHomeColumn;
class DbusDesktopNotifier;
class PushClient;
class PushedEvents;

// Builds the program: the platform implementations, the state its parts share, the parts and the windows,
// each window made on first use and kept until the program ends. Each part gets what it uses through its
// constructor.
class Application : public QObject, public WindowHub
{
    Q_OBJECT
public:
    Application();
    ~Application() override;

    // The start-up order: history check, settings load, main window, support banner.
    void start();
    // A later start asked for us: the Last Events window, or the compact display standing in for it, comes to
    // the front.
    void bringToFront();

    // WindowHub
    void showMainWindow() override;
    QWidget *mainWindow() override;
    void showSettings() override;
    void hideSettings() override;
    void showHitMap() override;
    void hideHitMap() override;
    bool hitMapVisible() const override;
    void showShortBar() override;
    void showLongTag() override;
    void unloadLongTag() override;
    void showSquareBar() override;
    int activeBar() const override { return m_activeBar; }
    void setActiveBar(int bar) override { m_activeBar = bar; }
    void layoutActiveBar() override;
    void moveActiveBarTop(int twips) override;
    void raiseSettingsButton() override;
    void showAbout() override;
    void showLocalGraph() override;
    void openFeltReport(bool summary, const QString &eventKey) override;
    void setAutoRefresh(bool on) override;
    bool autoRefresh() const override;

private:
    MainWindow &main();
    SettingsDialog &settingsDialog();
    void hitMapHidden();
    void setRealTime(bool on);
    void quit();
    CompactDisplay::Services compactServices();

    // Platform
    std::unique_ptr<QSettingsBackend> m_settings;
    std::unique_ptr<NetworkTransfer> m_inet;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<XdgAutostart> m_autostart;
    std::unique_ptr<AudioTone> m_tone;
    std::unique_ptr<DesktopLinkLauncher> m_launcher;
    std::unique_ptr<DbusDesktopNotifier> m_notifier;
    // The shared state, before every part that holds a reference to it.
    ServerConfig m_servers;
    std::unique_ptr<DataFolders> m_folders;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<LiveSettings> m_liveSettings;
    FeedSelection m_feed;
    UserIdentity m_identity;
    StatusModel m_statusModel;
    std::unique_ptr<EventTable> m_eventTable;
    std::unique_ptr<LatestEventLine> m_latestLine;
    std::unique_ptr<StartupLoad> m_startup;
    std::unique_ptr<ProgramExit> m_programExit;
    // Logic
    std::unique_ptr<QuakeAlert> m_alert;
    std::unique_ptr<LatestEvent> m_latest;
    std::unique_ptr<AlertSettings> m_alertSettings;
    std::unique_ptr<AlertedEvents> m_alerted;
    std::unique_ptr<EventAlerts> m_eventAlerts;
    std::unique_ptr<FromHomeColumn> m_fromHome;
    // The real-time events, beside the refresh.
    std::unique_ptr<PushClient> m_pushClient;
    std::unique_ptr<PushedEvents> m_pushed;
    std::unique_ptr<AlarmSweep> m_alarm;
    std::unique_ptr<HistoryStore> m_history;
    std::unique_ptr<EventLog> m_eventLog;
    std::unique_ptr<HitMap> m_hitMap;
    std::unique_ptr<VendorProtocol> m_vendor;
    std::unique_ptr<LinkOpener> m_links;
    std::unique_ptr<WorldSnapshot> m_snapshot;
    // After the services it holds, so that it goes first.
    std::unique_ptr<RefreshCycle> m_refresh;
    // Windows
    std::unique_ptr<LookupBridge> m_lookups;
    std::unique_ptr<AlertPresenter> m_alertPresenter;
    std::unique_ptr<SettingsDialog> m_settingsDialog;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<SupportBanner> m_banner;
    std::unique_ptr<AboutYouNotice> m_aboutYou;
    std::unique_ptr<LocalAreaGraphWindow> m_localGraph;
    std::unique_ptr<HitMapWindow> m_hitMapWindow;
    std::unique_ptr<ShortBar> m_shortBar;
    QPointer<FeltReportWindow> m_feltReport;
    QPointer<LongTag> m_longTag;
    std::unique_ptr<SquareBar> m_squareBar;
    // Only when the desktop has a tray.
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<TrayBridge> m_trayBridge;
    int m_activeBar = 0;
};
