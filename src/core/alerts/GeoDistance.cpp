#include "core/alerts/GeoDistance.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

GeoDistance::Result GeoDistance::between(const GeoPoint &from, const GeoPoint &to)
{
    double metres = 0;
    double azimuth = 0;
    double endAzimuth = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres,
                                             azimuth, endAzimuth);
    azimuth = std::fmod(azimuth, 360.0);
    if (azimuth < 0)
        azimuth += 360.0;
    return Result{metres, azimuth};
}

QString GeoDistance::compassPoint(double azimuth)
{
    static const char *const kPoints[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    double a = std::fmod(azimuth, 360.0);
    if (!std::isfinite(a))
        return QString();
    if (a < 0)
        a += 360.0;
    const int sector = int(std::floor((a + 22.5) / 45.0)) % 8;
    return QLatin1String(kPoints[sector]);
}

QString GeoDistance::text(const GeoPoint &from, const GeoPoint &to)
{
    const Result r = between(from, to);
    const qint64 km = std::llround(r.metres / 1000.0);
    if (km == 0)
        return QStringLiteral("0 km");
    return QString::number(km) + QStringLiteral(" km ") + compassPoint(r.azimuth);
}
