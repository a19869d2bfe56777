#include "core/refresh/RefreshPeriod.h"

#include "core/settings/SettingsCatalogue.h"
#include "core/settings/SettingNumbers.h"
#include "core/settings/TextNumber.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

double RefreshPeriod::boxNumber(const QString &boxText)
{
    if (!TextNumber::startsWithNumber(boxText))
        return 0;
    return SettingNumbers::fromText(SettingsCatalogue::Refresh, boxText);
}

qint64 RefreshPeriod::ticks(const QString &boxText)
{
    const double count = boxNumber(boxText);
    const qint64 tens = std::isfinite(count) ? qint64(std::ceil(count / 10.0)) : 0;
    return std::max<qint64>(10, tens * 10);
}

qint64 RefreshPeriod::milliseconds(const QString &boxText, int tickMs)
{
    return ticks(boxText) * std::max(1, tickMs);
}

QString RefreshPeriod::text(const QString &boxText, int tickMs)
{
    return QStringLiteral("every ") + duration(milliseconds(boxText, tickMs));
}

QString RefreshPeriod::duration(qint64 ms)
{
    if (ms < 100)
        return QString::number(std::max<qint64>(0, ms)) + QStringLiteral(" ms");
    // Tenths below a minute: ten short ticks can make a fraction of a second.
    const qint64 tenths = (std::max<qint64>(0, ms) + 50) / 100;
    if (tenths < 600) {
        return (tenths % 10 == 0 ? QString::number(tenths / 10)
                                 : QString::number(tenths / 10) + u'.' + QString::number(tenths % 10))
               + QStringLiteral(" s");
    }
    const qint64 seconds = (ms + 500) / 1000;
    const qint64 h = seconds / 3600;
    const qint64 min = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    QStringList parts;
    if (h > 0)
        parts << QString::number(h) + QStringLiteral(" h");
    if (min > 0)
        parts << QString::number(min) + QStringLiteral(" min");
    if (s > 0)
        parts << QString::number(s) + QStringLiteral(" s");
    return parts.join(u' ');
}
