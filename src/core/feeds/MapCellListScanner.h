#pragma once

#include <QStringView>

struct ScanContext;

// The map-cell list format: each event row is found from the text "MAP<", the magnitude at a fixed offset
// after it, then the event's link and its fields.
class MapCellListScanner
{
public:
    // False when the page ended the scan with an error (the rows added before stay).
    static bool scan(QStringView page, ScanContext &context);
};
