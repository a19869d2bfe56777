#pragma once

#include "core/feeds/Zones.h"

#include <QString>
#include <QTimeZone>

class EventTimeText;

// The tooltip of a list row's date and time: the moment with its zone ("2026-12-18 21:03:40 CET", or in UTC).
// The machine-readable feeds write their rows in the local zone (FeedTime); the other pages write the times
// of their network and name no zone, so their tooltip says that the zone is not known.
class RowTimeTip
{
public:
    // The zone a format's rows are written in; invalid when the page names none.
    static QTimeZone writtenIn(Zones::Format format, const QTimeZone &local);
    // dateText may hold the time too (a "Time and Date" column); empty when the texts are no moment.
    static QString tip(const QString &dateText, const QString &timeText, const QTimeZone &writtenIn,
                       const EventTimeText &shown);
};
