#include "gui/main/EventKey.h"

QString EventKey::fromCells(const QStringList &cells)
{
    QStringList parts;
    for (int column = 0; column < 5; ++column)
        parts << cells.value(column);
    QString key = parts.join(QLatin1Char('-'));
    key.replace(QLatin1Char('/'), QLatin1Char(':'));
    return key;
}
