#include "core/alerts/EventTimeText.h"

#include <cstdlib>

QTimeZone EventTimeText::zone() const
{
    return m_utc || !m_local.isValid() ? QTimeZone::utc() : m_local;
}

QString EventTimeText::zoneName(const QDateTime &moment) const
{
    const QTimeZone z = zone();
    if (z == QTimeZone::utc())
        return QStringLiteral("UTC");
    QString name = z.abbreviation(moment);
    // Zones without a letter abbreviation are written by their offset ("+03", "-0330").
    if (name.isEmpty() || name.front() == u'+' || name.front() == u'-') {
        const int offset = z.offsetFromUtc(moment);
        const int minutes = std::abs(offset) / 60;
        name = QStringLiteral("UTC") + (offset < 0 ? u'-' : u'+')
               + QString::number(minutes / 60).rightJustified(2, u'0');
        if (minutes % 60 != 0)
            name += u':' + QString::number(minutes % 60).rightJustified(2, u'0');
    }
    return name;
}

QString EventTimeText::time(const QDateTime &moment) const
{
    if (!moment.isValid())
        return QString();
    return moment.toTimeZone(zone()).toString(QStringLiteral("HH:mm:ss")) + u' ' + zoneName(moment);
}

QString EventTimeText::dateTime(const QDateTime &moment) const
{
    if (!moment.isValid())
        return QString();
    return moment.toTimeZone(zone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u' ' + zoneName(moment);
}
