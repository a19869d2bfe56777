#pragma once

#include "core/feeds/Zones.h"

#include <QString>

struct ScanContext;

// Runs the scanner of a page format on a downloaded page.
class PageScanner
{
public:
    // True when the scan ran to its end; false when it stopped on a malformed page (the rows added before
    // stay in the table). Cells cut from the page stay views of it: the table keeps a copy of the page.
    static bool scan(Zones::Format format, const QString &page, ScanContext &context);
};
