#include "feeds/PageScanner.h"

#include "feeds/ParseFdsnText.h"
#include "feeds/ParseMapCellList.h"
#include "feeds/ParseMapLinkList.h"
#include "feeds/ParseQuakeList.h"
#include "feeds/ParseRegionTable.h"
#include "feeds/ParseUsgsGeoJson.h"
#include "feeds/ParseWorldList.h"
#include "feeds/ScanContext.h"

bool PageScanner::Scan(Zones::Format format, QStringView page, ScanContext &context)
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
