#include "core/refresh/TrayStatusText.h"

#include <QStringList>

QString TrayStatusText::tooltip(const QString &latestEvent, const QDateTime &lastGoodRefresh,
                                const QString &lastFailure, const QDateTime &now)
{
    QStringList lines{QStringLiteral("Tremorlight")};
    const QString event = latestEvent.simplified();
    lines << (event.isEmpty() ? QStringLiteral("No events yet") : event);
    const QString failure = lastFailure.simplified();
    if (failure.isEmpty()) {
        lines << (lastGoodRefresh.isValid() ? QStringLiteral("Updated ") + age(lastGoodRefresh, now)
                                            : QStringLiteral("Not updated yet"));
    } else {
        lines << QStringLiteral("Last refresh failed: ") + failure;
        lines << (lastGoodRefresh.isValid() ? QStringLiteral("Last good refresh ") + age(lastGoodRefresh, now)
                                            : QStringLiteral("No good refresh yet"));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TrayStatusText::age(const QDateTime &then, const QDateTime &now)
{
    const qint64 minutes = then.secsTo(now) / 60;
    // A clock set back shows the refresh as just done rather than in the future.
    if (minutes < 1)
        return QStringLiteral("just now");
    if (minutes < 60)
        return QStringLiteral("%1 min ago").arg(minutes);
    if (minutes < 24 * 60) {
        const qint64 hours = minutes / 60;
        const qint64 rest = minutes % 60;
        return rest == 0 ? QStringLiteral("%1 h ago").arg(hours)
                         : QStringLiteral("%1 h %2 min ago").arg(hours).arg(rest);
    }
    return QStringLiteral("on ") + then.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
