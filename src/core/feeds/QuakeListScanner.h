#pragma once

#include <QStringView>

struct ScanContext;

// The quake list format: one line per event, found by its link into "/recenteqs/Quakes/", with the
// magnitude in front of the link and date, time, latitude, longitude and depth as the link's text.
class QuakeListScanner
{
public:
    // False when the page ended the scan with an error (the rows added before stay).
    static bool scan(QStringView page, ScanContext &context);
};
