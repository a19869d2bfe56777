#pragma once

#include <QStringView>

class EventFields;
struct ScanContext;

// The region table format: an HTML table headed by a "Region" cell whose rows hold three links (time and
// date, magnitude, region). Rows keep the table's own four-field layout; the latest-event and strongest-event
// steps get the same event in the standard layout (see standardRecord).
class RegionTableScanner
{
public:
    // False when the page ended the scan with an error (the rows added before stay). A page without the
    // table's heading leaves the table exactly as it was and counts as a scan that ran to its end.
    static bool scan(QStringView page, ScanContext &context);
    // A region record (1 time and date, 2 magnitude, 3 place, 4 link) in the standard layout: magnitude
    // from field 2, date and time split from field 1 (the word with ":" is the time, the rest the date),
    // place from field 3, link from field 4; no latitude, longitude or depth. The standard record views the
    // region record's texts (a date of several words excepted), so it is read while the region record lives.
    static void standardRecord(const EventFields &region, EventFields &standard);
};
