#include "feeds/PageScanner.h"

#include "feeds/ScanContext.h"

bool PageScanner::Scan(Zones::Format format, QStringView page, ScanContext &context)
{
    Q_UNUSED(format);
    Q_UNUSED(page);
    Q_UNUSED(context);
    return false;
}
