#pragma once

#include <QStringView>

struct ScanContext;

// The USGS GeoJSON summary feed: features[] with properties mag, place, time (ms since 1970, UTC) and url,
// and geometry.coordinates [longitude, latitude, depth]. Fills the standard layout, or in snapshot mode
// hands the first event to the Global Monitor line and the hit map.
class UsgsGeoJsonScanner
{
public:
    // False when the feed is not of this shape or an event is malformed (the rows added before stay).
    static bool scan(QStringView page, ScanContext &context);
};
