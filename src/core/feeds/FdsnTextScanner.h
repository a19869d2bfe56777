#pragma once

#include <QStringView>

struct ScanContext;

// The FDSN event service's text format: a "#" header line naming the "|"-separated columns, then one event a
// line. Columns are found by name; times without an offset are UTC. Fills the standard layout.
class FdsnTextScanner
{
public:
    // False when the header is missing or incomplete or a row is malformed (the rows added before stay).
    // An empty page is a page without events.
    static bool scan(QStringView page, ScanContext &context);
};
