#include "core/alerts/HomePosition.h"

#include <cmath>

std::optional<double> HomePosition::decimalDegrees(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = !t.isEmpty() && (t.front() == u'-' || t.front() == u'+') ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

HomePosition HomePosition::parse(const QString &latitude, const QString &longitude)
{
    HomePosition home;
    const bool noLatitude = latitude.trimmed().isEmpty();
    const bool noLongitude = longitude.trimmed().isEmpty();
    if (noLatitude && noLongitude)
        return home;
    auto fail = [&](Box box, const QString &why) {
        home.m_box = box;
        home.m_problem = why;
        return home;
    };
    const QString example = QStringLiteral(" in decimal degrees, for example 35.68 or -120.5");
    if (noLatitude)
        return fail(Box::Latitude, QStringLiteral("Type the latitude too") + example);
    const std::optional<double> lat = decimalDegrees(latitude);
    if (!lat)
        return fail(Box::Latitude, QStringLiteral("The latitude is not a number") + example);
    if (std::fabs(*lat) > 90)
        return fail(Box::Latitude, QStringLiteral("The latitude lies between -90 (south) and 90 (north)"));
    if (noLongitude)
        return fail(Box::Longitude, QStringLiteral("Type the longitude too") + example);
    const std::optional<double> lon = decimalDegrees(longitude);
    if (!lon)
        return fail(Box::Longitude, QStringLiteral("The longitude is not a number") + example);
    if (std::fabs(*lon) > 180)
        return fail(Box::Longitude, QStringLiteral("The longitude lies between -180 (west) and 180 (east)"));
    home.m_point = GeoPoint{*lat, *lon};
    return home;
}
