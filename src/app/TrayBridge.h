#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class Clock;
class LatestEventLine;
class MainWindow;
class RefreshCycle;
class SettingsStore;
class StatusModel;
class TrayIcon;

// Ties the tray icon to the program: the latest magnitude and the state in its tooltip, kept current; its menu
// to the main window's switches; the main window's close box to the tray (CloseBoxRule).
class TrayBridge : public QObject
{
    Q_OBJECT
public:
    // What the menu's Show Last Events, Settings and Quit do.
    struct Actions
    {
        std::function<void()> showEvents;
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    // status: its real-time events' line goes into the tooltip too.
    TrayBridge(TrayIcon &icon, RefreshCycle &refresh, LatestEventLine &latest, const StatusModel &status,
               const Clock &clock, SettingsStore &store, QObject *parent = nullptr);

    // The main window whose switches the menu drives and whose close box hides to the tray.
    void attach(MainWindow &main, Actions actions);
    // The tooltip and the icon's magnitude, from the latest event, the last refresh and the real-time events'
    // state as the status bar shows it (none while they are off).
    void updateStatus();
    // The close box: true when the window goes to the tray (the first time the user is told so).
    bool closeBoxPressed();
    // Keeps "updated N min ago" current.
    QTimer &ageTimer() { return m_ageTimer; }

signals:
    // The close box put the main window in the tray; told: the user was told so this time.
    void hiddenToTray(bool told);

private:
    TrayIcon &m_icon;
    RefreshCycle &m_refresh;
    LatestEventLine &m_latest;
    const StatusModel &m_status;
    const Clock &m_clock;
    SettingsStore &m_store;
    QTimer m_ageTimer;
};
