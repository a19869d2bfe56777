#pragma once

#include "core/alerts/AlertDecision.h"
#include "core/alerts/EventRow.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One event that alerts, as the alert window and the notification show it.
struct RaisedAlert
{
    EventRow row;
    AlertDecision::Verdict verdict;
    // The event's moment read from the feed (held in UTC); invalid when the row's date or time is no date.
    QDateTime moment;
    // "21:03:40 CET" / "2026-12-18 21:03:40 CET"; empty without a moment.
    QString timeText;
    QString dateTimeText;
    // "120 km SW"; empty without a home or a position.
    QString fromHome;

    // "Honshu · 21:03:40 CET · 120 km SW · ML": the parts the row has, for the alert's second line.
    QString secondLine() const;
};

Q_DECLARE_METATYPE(RaisedAlert)
