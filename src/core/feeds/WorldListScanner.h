#pragma once

#include <QStringView>

struct ScanContext;

// The world list format: one table row per event with the magnitude in a "nowrap>" cell (sometimes inside
// "strong>"), a link cell with date and time, three more "nowrap>" cells and a plain cell with the region.
// In snapshot mode it leaves the table alone and hands only the first event to the Global Monitor line and
// the hit map.
class WorldListScanner
{
public:
    // False when the page ended the scan with an error (the rows added before stay).
    static bool scan(QStringView page, ScanContext &context);
};
