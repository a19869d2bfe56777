#pragma once

#include "core/online/LinkService.h"
#include "gui/main/EventLookups.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>

class Clock;
class CurrentMapFrame;
class DataFolders;
class EventLists;
class EventTable;
class FeedSelection;
class LatestEventLine;
class LiveSettings;
class ProgramExit;
class QuakeAlert;
class RefreshControl;
class ServerConfig;
class SettingsStore;
class SnapshotService;
class StatusModel;
class VendorService;
class WindowHub;
class RecordsMenus;
class SideBar;
class QGroupBox;
class QLabel;
class QTableView;
class QTimer;
class QAbstractItemModel;

// The Last Events window: the event table and the history list, the latest event, the global line, the
// toolbar of the auto refresh, the Settings dialog and the compact displays, the status bar and the timers
// that pace the program. It renders the program's state and forwards the user's actions.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // What the window shows and drives.
    struct Services
    {
        LiveSettings &settings;
        SettingsStore &store;
        const ServerConfig &servers;
        const Clock &clock;
        DataFolders &folders;
        FeedSelection &feed;
        EventTable &events;
        LatestEventLine &latest;
        StatusModel &status;
        ProgramExit &programExit;
        RefreshControl &refresh;
        LinkService &links;
        VendorService &vendor;
        SnapshotService &snapshot;
    };

    // hub: how the other windows are reached; lookups: the online services' look-ups. Null ones are skipped.
    // alert: the program watches for strong events from the moment the window loads.
    MainWindow(const Services &services, QuakeAlert &alert, WindowHub *hub = nullptr, EventLookups *lookups = nullptr,
               QWidget *parent = nullptr);
    ~MainWindow() override;
    // The list the user touched last (LinkService::EventList or HistoryList).
    int clickedList() const { return m_clickedList; }

    // The "Grid lines" choice as the start-up load applies it: check mark and both lists, nothing stored.
    void setGridLines(bool on);
    bool gridLines() const;
    // What the event list shows (the event table unless given another view of it, such as FromHomeColumn).
    void setEventListSource(QAbstractItemModel *model);
    // The one place the history store's list is plugged in (it may come after the window); until then, or
    // with null, an empty list with the history's captions stands in.
    void setHistoryList(QAbstractItemModel *list);

    // The auto-refresh button and its status panel, as the short bar's auto-refresh box sets them.
    void setAutoRefreshButton(bool on);
    bool autoRefreshButton() const;
    // Auto refresh switched as the first side-bar button switches it (the A key, the tray's menu).
    void toggleAutoRefresh();
    // What the close box does before it asks to quit: true when the handler put the window away (to the tray).
    void setCloseBoxHandler(std::function<bool()> handler) { m_closeBoxHandler = std::move(handler); }
    // Raises the Settings button (the Settings dialog was closed with its own button).
    void raiseSettingsButton();
    // The check mark of the global menu's "Hit Map" (the hit map window clears it when it closes).
    void setHitMapChecked(bool on);
    bool hitMapChecked() const;
    // The "Refresh" link of the world snapshot.
    void setSnapshotRetryEnabled(bool on);
    // The refresh tick's heartbeat mark: "-" and "+" in turn.
    void flipHeartbeat();

    // The event key of the event table's selected row (empty when the table has no rows).
    QString selectedEventKey() const;
    // The list touched last and the selected source row of each list.
    EventLookups::Selection selection() const;
    // The zone name shown after "City:", the zone the vendor server is told about.
    QString mapZone() const;

    // The users-on-line update (every minute, key F, switching auto refresh on).
    void updateUsersOnline(std::function<void()> done = {});
    // The vendor's version check; asks the user before opening the home page. done runs once the check's
    // download is over, without waiting for the answer.
    void checkForUpdate(std::function<void()> done = {});
    // The refresh timer's interval as the window's load set it: the refresh box's number then, rounded.
    int timer1IntervalAtLoad() const { return m_refreshIntervalAtLoad; }
    // The world snapshot's one-shot retry wait.
    QTimer &snapshotRetryTimer() { return *m_snapshotRetryTimer; }

signals:
    // The auto-refresh button moved (mirrored by the short bar's auto-refresh box).
    void autoRefreshToggled(bool on);
    // The "LG" link asks the Local Area Graph for a drawing; the graph window connects while it lives.
    void localGraphDrawWanted(int mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTopStrips(QWidget *client);
    void buildSideBar(QWidget *client);
    void buildHistory(QWidget *client);
    void buildStatusBar();
    void connectMenus();
    void connectModule();
    void load();
    // Puts the widgets built above into the window's layouts.
    void layOut();
    void openAtDesignSize();
    void applyResize();

    void setMapValue(int i, const QString &text);
    void autoRefreshClicked();
    void settingsClicked();
    void onKeyRelease(int key);
    // The Escape key's and the close box's question, left open as the caller returns; Yes ends the program.
    void askToQuit();
    void onHeaderClicked(int list, int section);
    void onListRelease(int list, Qt::MouseButton button, const QPoint &globalPos);
    int selectedRow(int list) const;
    // The list touched last; the link service follows it.
    void setClickedList(int list);
    bool alaskaZone() const;
    void applyGlobalLine();
    void setGlobalUnderline(bool on);
    void storeGrid(bool on);

    Services m_services;
    QuakeAlert &m_alert;
    int m_clickedList = LinkService::EventList;
    WindowHub *m_hub;
    EventLookups *m_lookups;
    RecordsMenus *m_menus;

    QWidget *m_client;
    CurrentMapFrame *m_currentMapFrame;
    QGroupBox *m_lastActivityFrame;
    SideBar *m_sideBar;
    QTableView *m_latestView;
    EventLists *m_lists = nullptr;
    QLabel *m_globalMonitorLine, *m_globalMonitorCaption, *m_usersOnlineLabel, *m_heartbeatMark, *m_logo;
    QTimer *m_logoTimer, *m_usersOnlineTimer, *m_snapshotRetryTimer;
    int m_refreshIntervalAtLoad = 0;
    QSet<int> m_keysDown;
    std::function<bool()> m_closeBoxHandler;
};
