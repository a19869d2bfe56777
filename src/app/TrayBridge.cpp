#include "app/TrayBridge.h"

#include "core/status/LatestEventLine.h"
#include "core/system/Clock.h"
#include "core/refresh/RefreshCycle.h"
#include "core/refresh/TrayStatusText.h"
#include "core/settings/SettingsStore.h"
#include "core/status/StatusModel.h"
#include "gui/main/MainWindow.h"
#include "gui/tray/CloseBoxRule.h"
#include "gui/tray/TrayIcon.h"

#include <QPointer>

TrayBridge::TrayBridge(TrayIcon &icon, RefreshCycle &refresh, LatestEventLine &latest, const StatusModel &status,
                       const Clock &clock, SettingsStore &store, QObject *parent)
    : QObject(parent), m_icon(icon), m_refresh(refresh), m_latest(latest), m_status(status), m_clock(clock),
      m_store(store)
{
    connect(&m_latest, &LatestEventLine::lineChanged, this, &TrayBridge::updateStatus);
    connect(&m_status, &StatusModel::liveChanged, this, &TrayBridge::updateStatus);
    connect(&m_refresh, &RefreshCycle::refreshEnded, this, &TrayBridge::updateStatus);
    // "Refresh now" refreshes once; the timer stays as the auto refresh switch left it.
    connect(&m_icon, &TrayIcon::refreshRequested, this, [this] { m_refresh.refreshNow(); });
    m_ageTimer.setInterval(60 * 1000);
    connect(&m_ageTimer, &QTimer::timeout, this, &TrayBridge::updateStatus);
    m_ageTimer.start();
    updateStatus();
}

void TrayBridge::attach(MainWindow &main, Actions actions)
{
    QPointer<MainWindow> window(&main);
    m_icon.setAutoRefresh(main.autoRefreshButton());
    connect(&main, &MainWindow::autoRefreshToggled, this, [this](bool on) { m_icon.setAutoRefresh(on); });
    connect(&m_icon, &TrayIcon::autoRefreshToggled, this, [this, window](bool on) {
        if (!window)
            return;
        if (window->autoRefreshButton() != on)
            window->toggleAutoRefresh();
        // Switching on without a zone leaves it off: the mark follows the button.
        m_icon.setAutoRefresh(window->autoRefreshButton());
    });
    if (actions.showEvents)
        connect(&m_icon, &TrayIcon::showEventsRequested, this, actions.showEvents);
    if (actions.openSettings)
        connect(&m_icon, &TrayIcon::settingsRequested, this, actions.openSettings);
    if (actions.quit)
        connect(&m_icon, &TrayIcon::quitRequested, this, actions.quit);
    main.setCloseBoxHandler([this] { return closeBoxPressed(); });
}

void TrayBridge::updateStatus()
{
    QString event;
    // Before the first event the line holds its captions ("Mag", "Area").
    bool isEvent = false;
    m_latest.magnitude().trimmed().toDouble(&isEvent);
    if (isEvent)
        event = QStringLiteral("M ") + m_latest.magnitude().trimmed() + QStringLiteral(" \u2014 ") + m_latest.place();
    m_icon.setLatestMagnitude(m_latest.magnitude());
    QString tip = TrayStatusText::tooltip(event, m_refresh.lastGoodRefresh(), m_refresh.lastFailure(), m_clock.now());
    if (const QString live = m_status.live(); !live.isEmpty())
        tip += QLatin1Char('\n') + QStringLiteral("Real-time events: ") + live;
    m_icon.setToolTip(tip);
}

bool TrayBridge::closeBoxPressed()
{
    CloseBoxRule rule(m_store.readSetting(SettingsCatalogue::TrayTold) == QLatin1String("1"));
    switch (rule.closeBoxPressed(m_icon.isShown())) {
    case CloseBoxRule::Outcome::AskToQuit:
        return false;
    case CloseBoxRule::Outcome::HideToTrayAndTell:
        m_icon.tellHidden();
        m_store.storeSetting(SettingsCatalogue::TrayTold, QStringLiteral("1"));
        emit hiddenToTray(true);
        return true;
    case CloseBoxRule::Outcome::HideToTray:
        emit hiddenToTray(false);
        return true;
    }
    return false;
}
