#pragma once

#include <QStringView>

struct ScanContext;

// The map-link list format: each event line carries a link whose text is "map" before the event's fields.
class MapLinkListScanner
{
public:
    // False when the page ended the scan with an error (the rows added before stay).
    static bool scan(QStringView page, ScanContext &context);
};
