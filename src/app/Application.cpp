#include "app/Application.h"

#include "app/AfterFirstPaint.h"
#include "app/LookupBridge.h"
#include "app/TrayBridge.h"
#include "core/alerts/AlarmSweep.h"
#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/settings/AlertSettings.h"
#include "core/feeds/FromHomeColumn.h"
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
#include "platform/XdgAutostart.h"
#include "core/settings/Module1.h"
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

Application::Application()
{
    const ServerConfig servers = ServerConfig::fromFile(ServerConfig::defaultFileName());
    m_settings = std::make_unique<QSettingsBackend>();
    m_inet = std::make_unique<NetworkTransfer>(servers.transferTimeoutSeconds() * 1000);
    m_inet->setUserAgent(NetworkTransfer::userAgentFor(QStringLiteral(TREMORLIGHT_VERSION)));
    m_clock = std::make_unique<SystemClock>();
    m_autostart = std::make_unique<XdgAutostart>(XdgAutostart::defaultFileName());
    m_tone = std::make_unique<AudioTone>();
    m_launcher = std::make_unique<DesktopLinkLauncher>();

    Module1::Platform platform;
    platform.settings = m_settings.get();
    platform.inet = m_inet.get();
    platform.clock = m_clock.get();
    platform.autostart = m_autostart.get();
    platform.tone = m_tone.get();
    platform.links = m_launcher.get();
    m_module = std::make_unique<Module1>(platform, DataFolders::Locations::standard(), servers);
    Module1 &m = *m_module;

    // The subsystems listen to the settings load, so they exist before it runs.
    m_alert = std::make_unique<QuakeAlert>(m.clock(), m.startup());
    // The alert comes after the page is read (EventAlerts), not from its first row.
    m_latest = std::make_unique<LatestEvent>(m, nullptr);
    m.eventSink = m_latest.get();
    m_alarm = std::make_unique<AlarmSweep>(m);
    m.alarm = m_alarm.get();
    m_refresh = std::make_unique<RefreshCycle>(m, *m_alert);
    m.refresh = m_refresh.get();
    m_history = std::make_unique<HistoryStore>(m, std::make_unique<ReflinkClone>());
    m_eventLog = std::make_unique<EventLog>(m);
    m_hitMap = std::make_unique<HitMap>(m);
    m_vendor = std::make_unique<VendorProtocol>(m);
    m.vendor = m_vendor.get();
    m_links = std::make_unique<LinkOpener>(m);
    m.links = m_links.get();
    m_snapshot = std::make_unique<WorldSnapshot>(m);
    m.snapshot = m_snapshot.get();
    m_lookups = std::make_unique<LookupBridge>(m);
    m_alertPresenter = std::make_unique<AlertPresenter>(m, *m_alert);

    m_notifier = std::make_unique<DbusDesktopNotifier>(
        QDBusConnection::sessionBus(),
        DbusDesktopNotifier::Identity{QStringLiteral("Tremorlight"), QStringLiteral("tremorlight"),
                                      QStringLiteral("org.quillmere.Tremorlight")});
    m_alertSettings = std::make_unique<AlertSettings>(m.store());
    m_alerted = std::make_unique<AlertedEvents>(AlertedEvents::pathIn(m.folders().locations().appData), *m_clock);
    m_alerted->load();
    m_eventAlerts = std::make_unique<EventAlerts>(
        *m_alertSettings, *m_alerted, [this] { return m_alert->threshold(); },
        [this] {
            if (!m_alert->referenceTime().isValid())
                m_alert->resetReferenceTime();
            return m_alert->referenceTime();
        });
    m_eventAlerts->setNotifier(m_notifier.get(), m_links.get());
    connect(m_refresh.get(), &RefreshCycle::pageScanned, this, [this] {
        m_eventAlerts->checkRefresh(m_module->eventTable(), m_module->settings().text(LiveSettings::Area),
                                    m_module->feed().feedRoot());
    });
    connect(m_eventAlerts.get(), &EventAlerts::alertRaised, m_alertPresenter.get(), &AlertPresenter::showEventAlert);
    connect(m_eventAlerts.get(), &EventAlerts::statusNote, this, [this](const QString &text) {
        m_module->statusModel().setStatus(1, text);
    });
    m_notifier->start();
    m_fromHome = std::make_unique<FromHomeColumn>(m.eventTable(), [this] {
        return m_alertSettings->homeUnusable() ? std::nullopt : m_alertSettings->home();
    });

    connect(&m.startup(), &StartupLoad::settingsDialogNeeded, this, [this] { settingsDialog(); });
    connect(&m.startup(), &StartupLoad::mainWindowNeeded, this, [this](bool grid) {
        main().setGridLines(grid);
        // The main window's load ends with the hit map, read back once the window has painted (on the screen),
        // or a second later when it does not show.
        new AfterFirstPaint(main(), 1000, [this] { m_hitMap->LoadHitMapSoon(); });
    });
    connect(&m.programExit(), &ProgramExit::quitting, this, &Application::quit);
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
    // Windows first: they hold references to the module and its subsystems.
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
    if (m_module) {
        m_module->graph = nullptr;
        m_module->refresh = nullptr;
        m_module->vendor = nullptr;
        m_module->links = nullptr;
        m_module->snapshot = nullptr;
    }
}

void Application::Main()
{
    m_history->CheckHistoryAtStartup();
    m_module->LoadSettings();
    showMainWindow();
    if (m_module->identity().bannerDue()) {
        m_banner = std::make_unique<SupportBanner>(*m_module, main().windowIcon());
        m_banner->show();
    }
    if (m_module->identity().aboutYouDue()) {
        m_aboutYou = std::make_unique<AboutYouNotice>(m_module->servers(), main().windowIcon());
        m_aboutYou->show();
    }
}

MainWindow &Application::main()
{
    if (!m_main) {
        m_main = std::make_unique<MainWindow>(*m_module, *m_alert, this, m_lookups.get());
        m_main->setEventListSource(m_fromHome.get());
        connect(m_main.get(), &MainWindow::autoRefreshToggled, this, [this](bool on) {
            if (m_shortBar)
                m_shortBar->setAutoRefresh(on);
        });
        if (TrayIcon::trayAvailable()) {
            m_tray = std::make_unique<TrayIcon>(m_main->windowIcon());
            m_trayBridge = std::make_unique<TrayBridge>(*m_tray, *m_refresh, m_module->latestEvent(),
                                                        m_module->clock(), m_module->store());
            m_trayBridge->attach(*m_main, {[this] {
                                               showMainWindow();
                                               main().activateWindow();
                                           },
                                           [this] { showSettings(); }, [this] { m_module->programExit().QuitProgram(); }});
            m_tray->show();
        }
    }
    return *m_main;
}

SettingsDialog &Application::settingsDialog()
{
    if (!m_settingsDialog) {
        m_settingsDialog = std::make_unique<SettingsDialog>(*m_module, this);
        m_settingsDialog->alertsPart().setSettings(m_alertSettings.get());
        connect(&m_settingsDialog->alertsPart(), &AlertsPart::homeChanged, m_fromHome.get(),
                &FromHomeColumn::homeChanged);
    }
    return *m_settingsDialog;
}

void Application::quit()
{
    for (QWidget *w : {static_cast<QWidget *>(m_main.get()), static_cast<QWidget *>(m_about.get()),
                       static_cast<QWidget *>(m_banner.get()), static_cast<QWidget *>(m_aboutYou.get()),
                       static_cast<QWidget *>(m_localGraph.get()), static_cast<QWidget *>(m_shortBar.get()),
                       static_cast<QWidget *>(m_hitMapWindow.get()), static_cast<QWidget *>(m_settingsDialog.get()), static_cast<QWidget *>(m_feltReport.data()),
                       static_cast<QWidget *>(m_longTag.data()), static_cast<QWidget *>(m_squareBar.get())})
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
        m_shortBar = std::make_unique<ShortBar>(*m_module, *this);
        m_shortBar->setEventInfoLink([this] { return m_links->EventInfoLink(); });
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
        m_longTag = new LongTag(*m_module, *this);
        m_longTag->setEventInfoLink([this] { return m_links->EventInfoLink(); });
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
        m_squareBar = std::make_unique<SquareBar>(*m_module, *this);
        m_squareBar->setEventInfoLink([this] { return m_links->EventInfoLink(); });
    }
    m_squareBar->show();
    m_squareBar->raise();
}

void Application::layoutActiveBar()
{
    if (m_activeBar == 1 && m_shortBar)
        m_shortBar->LayoutShortBar();
    else if (m_activeBar == 2 && m_longTag)
        m_longTag->LayoutLongTag();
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
        m_about = std::make_unique<AboutWindow>(*m_module);
    m_about->show();
    m_about->raise();
}

void Application::showLocalGraph()
{
    if (!m_localGraph)
        m_localGraph = std::make_unique<LocalAreaGraphWindow>(*m_module, main().windowIcon());
    m_module->graph = m_localGraph.get();
    m_localGraph->show();
    m_localGraph->raise();
    m_localGraph->DrawLocalGraph(0);
}

void Application::openFeltReport(bool summary, const QString &eventKey)
{
    // The felt-report window unloads itself; it is made again for the next report.
    if (!m_feltReport) {
        m_feltReport = new FeltReportWindow(*m_module);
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
