#pragma once

#include "feeds/Zones.h"

#include <QStringView>

struct ScanContext;

// Runs the scanner of a page format on a downloaded page.
class PageScanner
{
public:
    // True when the scan ran to its end; false when it stopped on a malformed page (the rows added before
    // stay in the table).
    static bool Scan(Zones::Format format, QStringView page, ScanContext &context);
};
