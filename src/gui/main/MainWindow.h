#pragma once

#include "gui/main/EventLookups.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <array>

class Module1;
class WindowHub;
class RecordsMenus;
class LinkLabel;
class QAction;
class QGroupBox;
class QLabel;
class SortedRows;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolBar;
class QAbstractItemModel;

// The Last Events window: the event table and the history list, the latest event, the global line, the
// toolbar of the auto refresh, the Settings dialog and the compact displays, the status bar and the timers
// that pace the program. It renders Module1's state and forwards the user's actions.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // hub: how the other windows are reached; lookups: the online services' look-ups. Null ones are skipped.
    explicit MainWindow(Module1 &module, WindowHub *hub = nullptr, EventLookups *lookups = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // The "Grid lines" choice as the start-up load applies it: check mark and both lists, nothing stored.
    void setGridLines(bool on);
    bool gridLines() const;
    // Re-reads Module1::historyList (the history store may arrive after the window).
    void attachHistoryList();

    // Toolbar button 1 and panel 3, as the short bar's auto-refresh box sets them.
    void setAutoRefreshButton(bool on);
    bool autoRefreshButton() const;
    // Raises toolbar button 2 (the Settings dialog was closed with its own button).
    void raiseSettingsButton();
    // The check mark of the global menu's "Hit Map" (the hit map window clears it when it closes).
    void setHitMapChecked(bool on);
    bool hitMapChecked() const;
    // The "Refresh" link of the world snapshot.
    void setSnapshotRetryEnabled(bool on);
    // The refresh tick's heartbeat mark: "-" and "+" in turn.
    void flipHeartbeat();

    // The event key of the event table's selected row (empty when the table has no rows).
    QString SelectedEventKey() const;
    // The list touched last and the selected source row of each list.
    EventLookups::Selection selection() const;
    // The zone name shown after "City:", the zone the vendor server is told about.
    QString mapZone() const;

    // The users-on-line update (Timer3, key F, switching auto refresh on).
    void UpdateUsersOnline();
    // The vendor's version check; asks the user before opening the home page.
    void CheckForUpdate();
    // The refresh timer's interval as the window's load set it: the refresh box's number then, rounded.
    int timer1IntervalAtLoad() const { return m_timer1Interval; }
    // The world snapshot's one-shot retry wait.
    QTimer &Timer4() { return *m_timer4; }

signals:
    // Toolbar button 1 moved (mirrored by the short bar's auto-refresh box).
    void autoRefreshToggled(bool on);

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
    void applyResize();

    void setMapValue(int i, const QString &text);
    void autoRefreshClicked();
    void settingsClicked();
    void onKeyRelease(int key);
    // The Escape key's and the close box's question; Yes ends the program.
    void askToQuit();
    void onHeaderClicked(int list, int section);
    void onListRelease(int list, Qt::MouseButton button, const QPoint &globalPos);
    void applyEventColumnWidths();
    void applyHistoryColumnWidths();
    int selectedRow(int list) const;
    bool alaskaZone() const;
    void applyGlobalLine();
    void setGlobalUnderline(bool on);
    void storeGrid(bool on);

    Module1 &m;
    WindowHub *m_hub;
    EventLookups *m_lookups;
    RecordsMenus *m_menus;

    QWidget *m_client;
    QGroupBox *m_frame1, *m_frame2, *m_frame3, *m_frame4;
    std::array<QLabel *, 4> m_label1{};
    std::array<QLabel *, 4> m_label2{};
    QTableView *m_listView1, *m_listView2, *m_listView3;
    SortedRows *m_sorted1, *m_sorted3;
    QStandardItemModel *m_historyStandIn;
    QPointer<QAbstractItemModel> m_history;
    Qt::SortOrder m_order1 = Qt::AscendingOrder, m_order3 = Qt::AscendingOrder;
    QLabel *m_label3, *m_label4, *m_label9, *m_label10, *m_image1, *m_image2;
    LinkLabel *m_label11, *m_label8, *m_label6, *m_label5;
    QToolBar *m_toolbar1;
    std::array<QAction *, 6> m_buttons{};
    std::array<QLabel *, 3> m_panels{};
    QTimer *m_timer2, *m_timer3, *m_timer4;
    int m_timer1Interval = 0;
    QSet<int> m_keysDown;
};
