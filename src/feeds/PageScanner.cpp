/*
 * Picks the parser for a page's format and runs it while the event table holds a batch open. The
 * page is offered to the table before the parser runs and withdrawn, by offering an empty string,
 * before the batch closes. The parser's result goes back to the caller unchanged.
 */
#include "feeds/PageScanner.h"

#include "feeds/EventTable.h"
#include "feeds/ParseFdsnText.h"
#include "feeds/ParseMapCellList.h"
#include "feeds/ParseMapLinkList.h"
#include "feeds/ParseQuakeList.h"
#include "feeds/ParseRegionTable.h"
#include "feeds/ParseUsgsGeoJson.h"
#include "feeds/ParseWorldList.h"
#include "feeds/ScanContext.h"

namespace {

bool scanFormat(Zones::Format format, QStringView page, ScanContext &context)
{
    switch (format) {
    case Zones::MapLinkList:
        return ParseMapLinkList::scan(page, context);
    case Zones::MapCellList:
        return ParseMapCellList::scan(page, context);
    case Zones::RegionTable:
        return ParseRegionTable::scan(page, context);
    case Zones::WorldList:
        return ParseWorldList::scan(page, context);
    case Zones::UsgsGeoJson:
        return ParseUsgsGeoJson::scan(page, context);
    case Zones::FdsnText:
        return ParseFdsnText::scan(page, context);
    // Both leave the switch for the list parser below, as does a value that matches no case.
    case Zones::Heading:
    case Zones::QuakeList:
        break;
    }
    return ParseQuakeList::scan(page, context);
}

} // namespace

bool PageScanner::Scan(Zones::Format format, const QString &page, ScanContext &context)
{
    // A page's rows reach the views as one insertion when its scan ends, however it ends.
    EventTable *table = context.table;
    if (!table)
        return scanFormat(format, page, context);
    table->beginBatch();
    table->offerPage(page);
    bool ok = false;
    // An exception must not leave the batch open or the page on offer, so both are ended before it
    // travels on.
    try {
        ok = scanFormat(format, page, context);
    } catch (...) {
        table->offerPage(QString());
        table->endBatch();
        throw;
    }
    table->offerPage(QString());
    table->endBatch();
    return ok;
}
