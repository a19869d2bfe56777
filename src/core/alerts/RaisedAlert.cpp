#include "core/alerts/RaisedAlert.h"

#include <QStringList>

QString RaisedAlert::secondLine() const
{
    QStringList parts;
    for (const QString &part :
         {row.place.simplified(), timeText, fromHome.isEmpty() ? QString() : fromHome + QStringLiteral(" from home"),
          row.magnitudeType()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" \u00b7 "));
}
