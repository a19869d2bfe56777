#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

// The program's tray icon: the latest magnitude on it, the state in its tooltip, and a menu whose entries
// only say what the user chose (the caller acts on the signals).
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    enum class Entry { ShowLastEvents, RefreshNow, AutoRefresh, Settings, Quit };

    explicit TrayIcon(const QIcon &programIcon, QObject *parent = nullptr);

    // The desktop has a tray (an XEmbed tray or a StatusNotifierItem host).
    static bool trayAvailable();
    void show();
    void hide();
    bool isShown() const;

    // "6.3"; empty or not a number: the program's icon.
    void setLatestMagnitude(const QString &magnitude);
    QString latestMagnitude() const { return m_magnitude; }
    // The tooltip, as TrayStatusText::tooltip builds it.
    void setToolTip(const QString &text);
    QString toolTip() const;
    // Shows the state of the auto refresh switch without emitting autoRefreshToggled().
    void setAutoRefresh(bool on);
    // A balloon saying the window went to the tray (CloseBoxRule::hiddenNotice).
    void tellHidden();

    QMenu *menu() { return &m_menu; }
    QAction *action(Entry entry) const;
    QSystemTrayIcon &systemIcon() { return m_icon; }

signals:
    void showEventsRequested();
    void refreshRequested();
    void autoRefreshToggled(bool on);
    void settingsRequested();
    void quitRequested();

private:
    QIcon m_programIcon;
    QString m_magnitude;
    QMenu m_menu; // before m_icon: the icon lets go of its menu first
    QSystemTrayIcon m_icon;
    QAction *m_actions[5] = {};
};
