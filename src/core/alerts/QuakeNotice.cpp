#include "core/alerts/QuakeNotice.h"

#include <QStringList>

namespace {
// Magnitudes come in tenths or hundredths and the threshold setting is a float (5.3f + 1 lies above 6.3):
// compare with a slack far below a hundredth.
constexpr double kMagnitudeSlack = 1e-4;
}

QString QuakeNotice::summary(const QuakeFacts &facts)
{
    QString text = QStringLiteral("M ") + QString::number(facts.magnitude, 'f', 1);
    const QString place = facts.place.simplified();
    if (!place.isEmpty())
        text += QStringLiteral(" \u2014 ") + place;
    return text;
}

QString QuakeNotice::body(const QuakeFacts &facts)
{
    QStringList lines;
    const QString when = facts.timeText.simplified();
    if (!when.isEmpty())
        lines << when;
    const QString distance = facts.fromHome.simplified();
    if (!distance.isEmpty())
        lines << distance + QStringLiteral(" from home");
    return lines.join(QLatin1Char('\n'));
}

bool QuakeNotice::isCritical(double magnitude, double alertThreshold)
{
    return magnitude + kMagnitudeSlack >= alertThreshold + 1.0;
}
