#include "core/feeds/PageScanner.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/ParseFdsnText.h"
#include "core/feeds/ParseMapCellList.h"
#include "core/feeds/ParseMapLinkList.h"
#include "core/feeds/ParseQuakeList.h"
#include "core/feeds/ParseRegionTable.h"
#include "core/feeds/ParseUsgsGeoJson.h"
#include "core/feeds/ParseWorldList.h"
#include "core/feeds/ScanContext.h"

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
