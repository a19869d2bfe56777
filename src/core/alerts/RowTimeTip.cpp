#include "core/alerts/RowTimeTip.h"

#include "core/alerts/EventTimeText.h"
#include "core/alerts/FeedDate.h"

QTimeZone RowTimeTip::writtenIn(Zones::Format format, const QTimeZone &local)
{
    return format == Zones::FdsnText || format == Zones::UsgsGeoJson ? local : QTimeZone();
}

QString RowTimeTip::tip(const QString &dateText, const QString &timeText, const QTimeZone &writtenIn,
                        const EventTimeText &shown)
{
    const std::optional<QDateTime> wall = FeedDate::dateTime(dateText, timeText);
    if (!wall)
        return QString();
    if (!writtenIn.isValid())
        return wall->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" (the page names no time zone)");
    // FeedDate holds the wall-clock reading in UTC; the same reading in the zone it was written in.
    return shown.dateTime(QDateTime(wall->date(), wall->time(), writtenIn));
}
