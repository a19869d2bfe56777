#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class DataFolders;
class EventTable;
class FeedSelection;
class LatestEventLine;
class LinkService;
class LiveSettings;
class ProgramExit;
class RefreshControl;
class ServerConfig;
class SettingsStore;
class StatusModel;
class WindowDrag;
class WindowHub;
class QAction;
class QColor;
class QMenu;
class QMouseEvent;

// What the short bar, the long tag and the square bar have in common: their menu's shared entries, on-top,
// and the link opening.
class CompactDisplay : public QWidget
{
    Q_OBJECT
public:
    // What the compact displays read and drive; the program's builder (or a test) hands in its own.
    struct Services
    {
        LiveSettings &settings;
        SettingsStore &store;
        const ServerConfig &servers;
        DataFolders &folders;
        FeedSelection &feed;
        EventTable &events;
        LatestEventLine &latest;
        StatusModel &status;
        ProgramExit &programExit;
        RefreshControl &refresh;
        LinkService &links;
    };

    // The hit map window was hidden by its own close key.
    void clearHitMapCheck();
    void applyOnTop();
    // Whole-window opacity 0..255.
    void applyOpacity(int opacity);

    QMenu *menu() const { return m_menu; }
    // The menu entry of that object name.
    virtual QAction *action(const QString &name) const;

protected:
    // Names the window, makes it a compact one that takes the keys, and makes its menu.
    CompactDisplay(const Services &services, WindowHub &hub, const QString &objectName, QWidget *parent);
    ~CompactDisplay() override;

    QAction *addEntry(QMenu *menu, const char *name, const QString &caption, std::function<void()> slot);
    // An entry of the window's own menu.
    QAction *addEntry(const char *name, const QString &caption, std::function<void()> slot);
    // The checkable "Hit Map" entry; it becomes m_mnuHitMap.
    void addHitMapEntry(QMenu *menu, const char *name, const QString &caption);
    // The checkable "On Top" entry, stored when chosen; it becomes m_mnuTop.
    void addOnTopEntry(QMenu *menu, const char *name, const QString &caption);
    // Shows or hides the hit map window as the "Hit Map" entry is ticked.
    void followHitMapCheck();

    void openLink(const QString &target);
    // Addresses made of page text go through the link check.
    void openPageLink(const QString &address);
    // The page of the event selected in the main window (its event menu's "More Info"), when there is one.
    void openEventInfo();
    void openHomePage();

    // Dragging the window by its background: feed the mouse events of the parts it can be dragged by; true
    // when the event was used.
    bool dragPress(const QMouseEvent *event);
    bool dragMove(const QMouseEvent *event);
    void dragRelease();

    static void setBackground(QWidget *w, const QColor &c);
    // Leaves a text colour that is already set as it is.
    static void setTextColour(QWidget *w, const QColor &c);
    // Leaves a weight that is already set as it is.
    static void setBold(QWidget *w, bool bold);
    // With the world snapshot on, a tag's tooltip is the Global Monitor line.
    void showWorldTip(QWidget *tag);

    Services m_services;
    WindowHub &m_hub;
    QMenu *m_menu;
    QAction *m_mnuHitMap = nullptr;
    QAction *m_mnuTop = nullptr;

private:
    std::unique_ptr<WindowDrag> m_drag;
};
