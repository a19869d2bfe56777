#pragma once

#include "core/settings/GlobalMonitor.h"

#include <QObject>
#include <QString>
#include <array>

// What the main window shows of the program's state: its three status-bar panels (1..3), its caption, the busy
// pointer, the Global Monitor line and the users-on-line text. The logic writes here; the windows observe it.
class StatusModel : public QObject
{
    Q_OBJECT
public:
    explicit StatusModel(QObject *parent = nullptr) : QObject(parent) {}

    QString status(int panel) const;
    void setStatus(int panel, const QString &text);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBusy(bool busy);
    GlobalMonitor globalMonitor() const { return m_globalMonitor; }
    void setGlobalMonitor(const GlobalMonitor &line);
    QString usersOnline() const { return m_usersOnline; }
    void setUsersOnline(const QString &text);
    // The real-time events' state ("Live", "Not live since 10:42"); empty while they are off.
    QString live() const { return m_live; }
    void setLive(const QString &text);

    // Tells the user that a file of the program cannot be read or written: in status panel 1 and on standard
    // error. Each store says a failure once (ProblemNote).
    void reportProblem(const QString &text);

signals:
    void statusChanged(int panel, const QString &text);
    void captionChanged(const QString &caption);
    void busyChanged(bool busy);
    void globalMonitorChanged();
    void usersOnlineChanged(const QString &text);
    void liveChanged(const QString &text);
    void problemReported(const QString &text);

private:
    std::array<QString, 3> m_status;
    QString m_caption;
    GlobalMonitor m_globalMonitor;
    QString m_usersOnline;
    QString m_live;
};
