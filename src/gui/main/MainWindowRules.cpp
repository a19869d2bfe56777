#include "gui/main/MainWindowRules.h"

#include "core/settings/TextNumber.h"

#include <QLocale>

QString MainWindowRules::changeStamp(const QDateTime &now)
{
    const QLocale locale;
    return now.time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ")
           + locale.toString(now.date(), QStringLiteral("MMM dd"));
}

bool MainWindowRules::inLogoArea(int xTwips, int yTwips)
{
    return xTwips > 6720 && xTwips < 10665 && yTwips > 1350 && yTwips < 1890;
}

int MainWindowRules::sortColumnFor(const QStringList &captions, int clicked)
{
    const QString caption = captions.value(clicked);
    const int first = int(captions.indexOf(caption));
    return first < 0 ? clicked : first;
}

Qt::SortOrder MainWindowRules::flipped(Qt::SortOrder order)
{
    return order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

bool MainWindowRules::reportsOffered(const QString &magnitude)
{
    return TextNumber::value(magnitude) >= 3;
}

QString MainWindowRules::coordinatesText(const QString &latitude, const QString &longitude)
{
    const float lat = float(TextNumber::value(latitude));
    const float lon = float(TextNumber::value(longitude));
    return QStringLiteral("latitude: ") + TextNumber::single(lat) + QStringLiteral("    longitude: ")
           + TextNumber::single(lon);
}

QString MainWindowRules::positionOrNA(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}
