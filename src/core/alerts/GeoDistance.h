#pragma once

#include "core/alerts/GeoPoint.h"

#include <QString>

// Distance and direction between two places along the geodesic on the WGS84 ellipsoid.
class GeoDistance
{
public:
    struct Result
    {
        double metres = 0;
        // Direction of travel at the start, degrees clockwise from north, [0, 360).
        double azimuth = 0;
    };

    static Result between(const GeoPoint &from, const GeoPoint &to);
    // One of the eight compass points: N, NE, E, SE, S, SW, W, NW (each 45 degrees wide, N centred on 0).
    static QString compassPoint(double azimuth);
    // "120 km SW": whole kilometres and the compass point of `to` seen from `from`; "0 km" under half a
    // kilometre, where a direction says nothing.
    static QString text(const GeoPoint &from, const GeoPoint &to);
};
