#include "app/Application.h"

#include "app/AfterFirstPaint.h"
#include "app/LookupBridge.h"
#include "app/TrayBridge.h"
#include "core/alerts/AlarmSweep.h"
#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/alerts/AlertSettings.h"
#include "core/alerts/FromHomeColumn.h"
#include "core/push/PushClient.h"
#include "core/push/PushedEvents.h"
#include "platform/DbusDesktopNotifier.h"
#include "gui/alert/AlertPresenter.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "core/alerts/LatestEvent.h"
#include "core/alerts/QuakeAlert.h"
#include "core/refresh/RefreshCycle.h"
#include "gui/graph/LocalAreaGraphWindow.h"
#include "gui/felt/FeltReportWindow.h"
#include "core/online/LinkOpener.h"
#include "core/online/VendorProtocol.h"
#include "core/online/WorldSnapshot.h"
#include "platform/AudioTone.h"
#include "platform/DesktopLinkLauncher.h"
#include "platform/SystemClock.h"
#include "platform/NetworkTransfer.h"
#include "platform/QSettingsBackend.h"
#include "platform/ReflinkClone.h"
#include "platform/WindowSystem.h"
#include "platform/XdgAutostart.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/StartupLoad.h"
#include "core/status/ProgramExit.h"
#include "core/stores/DataFolders.h"
#include "core/stores/EventLog.h"
#include "gui/hitmap/HitMapWindow.h"
#include "core/stores/HistoryStore.h"
#include "core/stores/HitMap.h"
#include "gui/compact/ShortBar.h"
#include "gui/compact/SquareBar.h"
#include "gui/compact/LongTag.h"
#include "gui/info/AboutWindow.h"
#include "gui/info/SupportBanner.h"
#include "gui/info/AboutYouNotice.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/AlertsPart.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/tray/TrayIcon.h"

#include <QCoreApplication>

namespace {

// A downloader as the program sets them up: the servers file's time-out, the program's user agent.
std::unique_ptr<NetworkTransfer> programTransfer(const ServerConfig &servers)
{
    auto inet = std::make_unique<NetworkTransfer>(servers.transferTimeoutSeconds() * 1000);
    inet->setUserAgent(NetworkTransfer::userAgentFor(QStringLiteral(TREMORLIGHT_VERSION)));
    return inet;
}

} // namespace

// The three compact displays read and drive the same things.
CompactDisplay::Services Application::compactServices()
{
    return {*m_liveSettings, *m_store,       m_servers,       *m_folders, m_feed, *m_eventTable,
            *m_latestLine,   m_statusModel, *m_programExit, *m_refresh, *m_links};
}

Application::Application()
{
    m_servers = ServerConfig::fromFile(ServerConfig::defaultFileName());
    m_settings = std::make_unique<QSettingsBackend>();
    m_inet = programTransfer(m_servers);
    m_clock = std::make_unique<SystemClock>();
    m_autostart = std::make_unique<XdgAutostart>(XdgAutostart::defaultFileName());
    m_tone = std::make_unique<AudioTone>();
    m_launcher = std::make_unique<DesktopLinkLauncher>();

    // The state the parts share, each piece owned here and handed to the parts that use it.
    m_folders = std::make_unique<DataFolders>(DataFolders::Locations::standard());
    m_store = std::make_unique<SettingsStore>(*m_settings);
    m_liveSettings = std::make_unique<LiveSettings>(*m_store);
    m_eventTable = std::make_unique<EventTable>();
    m_latestLine = std::make_unique<LatestEventLine>();
    m_startup = std::make_unique<StartupLoad>(StartupLoad::Parts{*m_settings, *m_store, *m_liveSettings, *m_clock,
                                                                 *m_folders, m_feed, m_identity, m_statusModel,
                                                                 m_autostart.get()});
    m_programExit = std::make_unique<ProgramExit>(*m_eventTable, *m_latestLine);

    // The subsystems listen to the settings load, so they exist before it runs.
    m_alert = std::make_unique<QuakeAlert>(*m_clock, *m_startup);
    // The alert comes after the page is read (EventAlerts), not from its first row.
    m_latest = std::make_unique<LatestEvent>(*m_latestLine, *m_store, nullptr);
    m_alarm = std::make_unique<AlarmSweep>(*m_liveSettings, *m_tone);
    m_history = std::make_unique<HistoryStore>(*m_folders, *m_eventTable, *m_store, m_statusModel, *m_programExit,
                                               std::make_unique<ReflinkClone>());
    m_eventLog = std::make_unique<EventLog>(*m_folders, *m_eventTable, *m_liveSettings, m_statusModel);
    m_hitMap = std::make_unique<HitMap>(*m_folders);
    m_vendor = std::make_unique<VendorProtocol>(m_servers, *m_inet, m_identity, m_statusModel);
    m_links = std::make_unique<LinkOpener>(LinkOpener::Services{
        *m_liveSettings, m_servers, *m_inet, *m_launcher, *m_folders, m_feed, *m_eventTable, m_statusModel});
    m_links->setHistoryList(&m_history->list());
    m_snapshot = std::make_unique<WorldSnapshot>(m_servers, *m_inet, m_statusModel, *m_eventTable, *m_hitMap);
    m_refresh = std::make_unique<RefreshCycle>(RefreshCycle::Services{.settings = *m_liveSettings,
                                                                      .servers = m_servers,
                                                                      .inet = *m_inet,
                                                                      .clock = *m_clock,
                                                                      .startup = *m_startup,
                                                                      .feed = m_feed,
                                                                      .identity = m_identity,
                                                                      .eventTable = *m_eventTable,
                                                                      .latestEvent = *m_latestLine,
                                                                      .statusModel = m_statusModel,
                                                                      .alert = *m_alert,
                                                                      .eventSink = *m_latest,
                                                                      .hitSink = *m_hitMap,
                                                                      .history = *m_history,
                                                                      .eventLog = *m_eventLog,
                                                                      .vendor = *m_vendor,
                                                                      .snapshot = *m_snapshot});
    m_lookups = std::make_unique<LookupBridge>(*m_links, *m_vendor, *m_eventTable);
    m_lookups->setHistoryList(&m_history->list());
    m_alertPresenter = std::make_unique<AlertPresenter>(QuakeAlertWindow::Services{.settings = *m_liveSettings,
                                                                                   .servers = m_servers,
                                                                                   .clock = *m_clock,
                                                                                   .feed = m_feed,
                                                                                   .eventTable = *m_eventTable,
                                                                                   .links = *m_links,
                                                                                   .alarm = *m_alarm},
                                                        *m_alert);

    m_notifier = std::make_unique<DbusDesktopNotifier>(
        QDBusConnection::sessionBus(),
        DbusDesktopNotifier::Identity{QStringLiteral("Tremorlight"), QStringLiteral("tremorlight"),
                                      QStringLiteral("org.quillmere.Tremorlight")});
    m_alertSettings = std::make_unique<AlertSettings>(*m_store);
    m_alerted = std::make_unique<AlertedEvents>(AlertedEvents::pathIn(m_folders->locations().appData), *m_clock);
    m_alerted->load();
    m_eventAlerts = std::make_unique<EventAlerts>(
        // The box as it stands: a pushed event may come before the first refresh has read it.
        *m_alertSettings, *m_alerted, [this] { return float(m_liveSettings->number(LiveSettings::Alert)); },
        [this] {
            if (!m_alert->referenceTime().isValid())
                m_alert->resetReferenceTime();
            return m_alert->referenceTime();
        });
    m_eventAlerts->setNotifier(m_notifier.get(), m_links.get());
    m_pushClient = std::make_unique<PushClient>(*m_clock);
    m_pushed = std::make_unique<PushedEvents>(*m_pushClient, *m_eventTable, *m_eventAlerts, *m_alerted, *m_clock,
                                              *m_liveSettings, m_feed, m_servers);
    connect(m_pushed.get(), &PushedEvents::liveTextChanged, &m_statusModel, &StatusModel::setLive);
    connect(m_pushed.get(), &PushedEvents::refreshWanted, m_refresh.get(), &RefreshCycle::refreshNow);
    connect(m_refresh.get(), &RefreshCycle::refreshEnded, m_pushed.get(), &PushedEvents::refreshEnded);
    connect(m_refresh.get(), &RefreshCycle::pageScanned, this, [this] {
        m_pushed->pageScanned();
        m_eventAlerts->checkPage(*m_eventTable, *m_liveSettings, m_feed, m_servers);
    });
    connect(m_eventAlerts.get(), &EventAlerts::alertRaised, m_alertPresenter.get(), &AlertPresenter::showEventAlert);
    connect(m_eventAlerts.get(), &EventAlerts::statusNote, this, [this](const QString &text) {
        m_statusModel.setStatus(1, text);
    });
    m_notifier->start();
    m_fromHome = std::make_unique<FromHomeColumn>(*m_eventTable, [this] { return m_alertSettings->usableHome(); });

    connect(m_startup.get(), &StartupLoad::settingsDialogNeeded, this, [this] { settingsDialog(); });
    connect(m_startup.get(), &StartupLoad::mainWindowNeeded, this, [this](bool grid) {
        main().setGridLines(grid);
        // The main window's load ends with the hit map, read back once the window has painted (on the screen),
        // or a second later when it does not show.
        new AfterFirstPaint(main(), 1000, [this] { m_hitMap->loadHitMapSoon(); });
    });
    connect(m_programExit.get(), &ProgramExit::quitting, this, &Application::quit);
    connect(m_refresh.get(), &RefreshCycle::heartbeatChanged, this, [this] {
        if (m_main)
            m_main->flipHeartbeat();
    });
    connect(m_snapshot.get(), &WorldSnapshot::refreshLinkEnabledChanged, this, [this](bool on) {
        if (m_main)
            m_main->setSnapshotRetryEnabled(on);
    });
}

Application::~Application()
{
    // Windows first: they hold references to the shared state and the subsystems.
    if (m_main)
        m_main->setCloseBoxHandler({});
    m_trayBridge.reset();
    m_tray.reset();
    delete m_longTag;
    delete m_feltReport;
    m_squareBar.reset();
    m_shortBar.reset();
    m_localGraph.reset();
    m_hitMapWindow.reset();
    m_aboutYou.reset();
    m_banner.reset();
    m_about.reset();
    m_main.reset();
    m_settingsDialog.reset();
    m_alertPresenter.reset();
}

void Application::start()
{
    m_history->checkHistoryAtStartup();
    m_startup->loadSettings(m_eventLog.get());
    setRealTime(m_alertSettings->ticked(AlertSettings::RealTimeEvents));
    showMainWindow();
    if (m_identity.bannerDue()) {
        m_banner = std::make_unique<SupportBanner>(m_servers, *m_links, main().windowIcon());
        m_banner->show();
    }
    if (m_identity.aboutYouDue()) {
        m_aboutYou = std::make_unique<AboutYouNotice>(m_servers, main().windowIcon());
        m_aboutYou->show();
    }
}

MainWindow &Application::main()
{
    if (!m_main) {
        m_main = std::make_unique<MainWindow>(MainWindow::Services{*m_liveSettings, *m_store, m_servers, *m_clock,
                                                                   *m_folders, m_feed, *m_eventTable,
                                                                   *m_latestLine, m_statusModel, *m_programExit,
                                                                   *m_refresh, *m_links, *m_vendor, *m_snapshot},
                                              *m_alert, this, m_lookups.get());
        m_main->setHistoryList(&m_history->list());
        m_main->setEventListSource(m_fromHome.get());
        connect(m_main.get(), &MainWindow::autoRefreshToggled, this, [this](bool on) {
            if (m_shortBar)
                m_shortBar->setAutoRefresh(on);
        });
        if (TrayIcon::trayAvailable()) {
            m_tray = std::make_unique<TrayIcon>(m_main->windowIcon());
            m_trayBridge = std::make_unique<TrayBridge>(*m_tray, *m_refresh, *m_latestLine, m_statusModel,
                                                        *m_clock, *m_store);
            m_trayBridge->attach(*m_main, {[this] {
                                               showMainWindow();
                                               main().activateWindow();
                                           },
                                           [this] { showSettings(); }, [this] { m_programExit->quitProgram(); }});
            m_tray->show();
        }
    }
    return *m_main;
}

SettingsDialog &Application::settingsDialog()
{
    if (!m_settingsDialog) {
        m_settingsDialog = std::make_unique<SettingsDialog>(
            SettingsDialog::Services{*m_liveSettings, *m_alertSettings, m_servers, *m_folders, m_feed, *m_eventTable,
                                     *m_refresh, *m_alarm, *m_eventLog, *m_hitMap, *m_links},
            this);
        connect(&m_settingsDialog->alertsPart(), &AlertsPart::homeChanged, m_fromHome.get(),
                &FromHomeColumn::homeChanged);
        connect(&m_settingsDialog->alertsPart(), &AlertsPart::realTimeToggled, this, &Application::setRealTime);
    }
    return *m_settingsDialog;
}

void Application::setRealTime(bool on)
{
    m_pushed->setRunning(on, QUrl(m_servers.base(QStringLiteral("emsc_push"))));
}

void Application::quit()
{
    const std::initializer_list<QWidget *> windows{m_main.get(),         m_about.get(),          m_banner.get(),
                                                   m_aboutYou.get(),     m_localGraph.get(),     m_shortBar.get(),
                                                   m_hitMapWindow.get(), m_settingsDialog.get(), m_feltReport.data(),
                                                   m_longTag.data(),     m_squareBar.get()};
    for (QWidget *w : windows)
        if (w)
            w->hide();
}

void Application::bringToFront()
{
    QWidget *front = nullptr;
    for (QWidget *w : {static_cast<QWidget *>(m_shortBar.get()), static_cast<QWidget *>(m_longTag.data()),
                       static_cast<QWidget *>(m_squareBar.get())})
        if (w && w->isVisible())
            front = w;
    if (!front || (m_main && m_main->isVisible())) {
        showMainWindow();
        front = &main();
    }
    front->raise();
    front->activateWindow();
}

void Application::showMainWindow()
{
    main().show();
    main().raise();
}

QWidget *Application::mainWindow()
{
    return &main();
}

void Application::showSettings()
{
    settingsDialog().showModeless();
}

void Application::hideSettings()
{
    if (m_settingsDialog)
        m_settingsDialog->hide();
}
void Application::showHitMap()
{
    if (!m_hitMapWindow) {
        m_hitMapWindow = std::make_unique<HitMapWindow>(*m_hitMap);
        connect(m_hitMapWindow.get(), &HitMapWindow::hidden, this, &Application::hitMapHidden);
    }
    m_hitMapWindow->show();
    m_hitMapWindow->raise();
}

void Application::hideHitMap()
{
    if (m_hitMapWindow)
        m_hitMapWindow->hide();
}

bool Application::hitMapVisible() const
{
    return m_hitMapWindow && m_hitMapWindow->isVisible();
}

void Application::hitMapHidden()
{
    if (m_main)
        m_main->setHitMapChecked(false);
    if (m_shortBar)
        m_shortBar->clearHitMapCheck();
    if (m_longTag)
        m_longTag->clearHitMapCheck();
    if (m_squareBar)
        m_squareBar->clearHitMapCheck();
}
void Application::showShortBar()
{
    if (!m_shortBar) {
        m_shortBar = std::make_unique<ShortBar>(compactServices(), *this);
        // Where the window system keeps a program from placing its windows, the status bar says so.
        WindowSystem::noteLimits(m_statusModel);
        // The short bar's load sets the alert's reference time anew.
        m_alert->resetReferenceTime();
    }
    m_shortBar->show();
    m_shortBar->raise();
}

void Application::showLongTag()
{
    // The long tag is made anew each time and unloaded by its own "Expand".
    if (!m_longTag) {
        m_longTag = new LongTag(compactServices(), *this);
        WindowSystem::noteLimits(m_statusModel);
    }
    m_longTag->show();
    m_longTag->raise();
}

void Application::unloadLongTag()
{
    // Called from the tag's own menu: let its handler return first.
    if (m_longTag) {
        m_longTag->hide();
        m_longTag->deleteLater();
        m_longTag = nullptr;
    }
}

void Application::showSquareBar()
{
    if (!m_squareBar) {
        m_squareBar = std::make_unique<SquareBar>(compactServices(), *this);
        WindowSystem::noteLimits(m_statusModel);
    }
    m_squareBar->show();
    m_squareBar->raise();
}

void Application::layoutActiveBar()
{
    if (m_activeBar == 1 && m_shortBar)
        m_shortBar->layoutShortBar();
    else if (m_activeBar == 2 && m_longTag)
        m_longTag->layoutLongTag();
}

void Application::moveActiveBarTop(int twips)
{
    if (m_activeBar == 1 && m_shortBar)
        m_shortBar->setBarTop(twips);
    else if (m_activeBar == 2 && m_longTag)
        m_longTag->setBarTop(twips);
}
void Application::raiseSettingsButton()
{
    main().raiseSettingsButton();
}

void Application::showAbout()
{
    if (!m_about)
        m_about = std::make_unique<AboutWindow>(m_servers, m_statusModel, *m_links);
    m_about->show();
    m_about->raise();
}

void Application::showLocalGraph()
{
    if (!m_localGraph) {
        m_localGraph = std::make_unique<LocalAreaGraphWindow>(*m_store, *m_clock,
                                                              *m_eventTable, main().windowIcon());
        // The main window's "LG" link redraws the graph while its window lives, and so does each refresh
        // while the window is open.
        LocalAreaGraphWindow *graph = m_localGraph.get();
        connect(&main(), &MainWindow::localGraphDrawWanted, graph, [graph](int mode) { graph->drawLocalGraph(mode); });
        m_refresh->redrawGraphWhileOpen(*graph, graph);
    }
    m_localGraph->show();
    m_localGraph->raise();
    m_localGraph->drawLocalGraph(0);
}

void Application::openFeltReport(bool summary, const QString &eventKey)
{
    // The felt-report window unloads itself; it is made again for the next report.
    if (!m_feltReport) {
        // Each window has a downloader of its own, made with it and gone with it.
        NetworkTransfer *inet = programTransfer(m_servers).release();
        m_feltReport =
            new FeltReportWindow({*m_store, m_servers, *m_clock, m_identity, *m_vendor}, *m_links, *inet);
        inet->setParent(m_feltReport);
        m_feltReport->setWindowIcon(main().windowIcon());
    }
    if (summary)
        m_feltReport->openSummary(eventKey);
    else
        m_feltReport->openForReport(eventKey);
}

void Application::setAutoRefresh(bool on)
{
    main().setAutoRefreshButton(on);
    if (m_tray)
        m_tray->setAutoRefresh(on);
}

bool Application::autoRefresh() const
{
    return m_main ? m_main->autoRefreshButton() : m_refresh->timerActive();
}
