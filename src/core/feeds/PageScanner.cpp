#include "core/feeds/PageScanner.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/FdsnTextScanner.h"
#include "core/feeds/MapCellListScanner.h"
#include "core/feeds/MapLinkListScanner.h"
#include "core/feeds/QuakeListScanner.h"
#include "core/feeds/RegionTableScanner.h"
#include "core/feeds/UsgsGeoJsonScanner.h"
#include "core/feeds/WorldListScanner.h"
#include "core/feeds/ScanContext.h"

namespace {

bool scanFormat(Zones::Format format, QStringView page, ScanContext &context)
{
    switch (format) {
    case Zones::MapLinkList:
        return MapLinkListScanner::scan(page, context);
    case Zones::MapCellList:
        return MapCellListScanner::scan(page, context);
    case Zones::RegionTable:
        return RegionTableScanner::scan(page, context);
    case Zones::WorldList:
        return WorldListScanner::scan(page, context);
    case Zones::UsgsGeoJson:
        return UsgsGeoJsonScanner::scan(page, context);
    case Zones::FdsnText:
        return FdsnTextScanner::scan(page, context);
    case Zones::Heading:
    case Zones::QuakeList:
        break;
    }
    return QuakeListScanner::scan(page, context);
}

} // namespace

bool PageScanner::scan(Zones::Format format, const QString &page, ScanContext &context)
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
