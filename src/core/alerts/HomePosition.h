#pragma once

#include "core/alerts/GeoPoint.h"

#include <QString>
#include <optional>

// The home position as typed: latitude and longitude in signed decimal degrees ("35.68", "-120.5", "+7"), no
// exponent, no compass letters, "." as the decimal point. Both empty means no home; anything else that is not
// a place is invalid, with the reason and the box it concerns.
class HomePosition
{
public:
    enum class Box { None, Latitude, Longitude };

    static HomePosition parse(const QString &latitude, const QString &longitude);
    // A number in signed decimal degrees, its range not checked; none for anything else.
    static std::optional<double> decimalDegrees(const QString &text);

    // A place was typed and is one.
    bool isSet() const { return m_point.has_value(); }
    // Nothing wrong: a place, or both boxes empty.
    bool isValid() const { return m_problem.isEmpty(); }
    std::optional<GeoPoint> point() const { return m_point; }
    // Why the text is no place, for the box's mark; empty when valid.
    QString problem() const { return m_problem; }
    Box problemBox() const { return m_box; }

private:
    std::optional<GeoPoint> m_point;
    QString m_problem;
    Box m_box = Box::None;
};
