#include "core/alerts/QuakeNotice.h"

#include <QStringList>
#include <cmath>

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

QString QuakeNotice::body(const QuakeFacts &facts, const QTimeZone &shownZone)
{
    QStringList lines;
    const QString when = timeWithZone(facts.time, shownZone);
    if (!when.isEmpty())
        lines << when;
    if (facts.distanceKm && std::isfinite(*facts.distanceKm) && *facts.distanceKm >= 0) {
        lines << QStringLiteral("%1 km %2 of home")
                     .arg(std::llround(*facts.distanceKm))
                     .arg(compassPoint(facts.azimuthDegrees));
    }
    return lines.join(QLatin1Char('\n'));
}

bool QuakeNotice::isCritical(double magnitude, double alertThreshold)
{
    return magnitude + kMagnitudeSlack >= alertThreshold + 1.0;
}

QString QuakeNotice::compassPoint(double azimuthDegrees)
{
    static const char *const points[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                           "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    if (!std::isfinite(azimuthDegrees))
        return QString();
    double turn = std::fmod(azimuthDegrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    const int index = static_cast<int>(std::floor(turn / 22.5 + 0.5)) % 16;
    return QString::fromLatin1(points[index]);
}

QString QuakeNotice::timeWithZone(const QDateTime &time, const QTimeZone &shownZone)
{
    if (!time.isValid())
        return QString();
    const QDateTime shown = shownZone.isValid() ? time.toTimeZone(shownZone) : time;
    return shown.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}
