#pragma once

#include <QDateTime>
#include <QString>

// The tray icon's tooltip: the latest event, and when the last good refresh was or why the last one failed.
class TrayStatusText
{
public:
    // latestEvent: the event line ("M 6.3 — 120 km SW of Honshu"), empty when there is none yet.
    // lastGoodRefresh: invalid when no refresh has succeeded yet. lastFailure: why the last refresh failed,
    // empty when it succeeded.
    static QString tooltip(const QString &latestEvent, const QDateTime &lastGoodRefresh,
                           const QString &lastFailure, const QDateTime &now);
    // "just now", "1 min ago", "2 h 5 min ago", or the date and time when more than a day has passed.
    static QString age(const QDateTime &then, const QDateTime &now);
};
