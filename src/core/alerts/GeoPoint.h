#pragma once

// A place on the earth in decimal degrees: latitude -90..90 (north positive), longitude -180..180 (east
// positive).
struct GeoPoint
{
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const GeoPoint &, const GeoPoint &) = default;
};
