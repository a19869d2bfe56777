// One libFuzzer target per page format: the input is a downloaded page's bytes, decoded as a download is,
// then scanned with a table, a sink and a hit map attached, as the refresh and the snapshot do.

#include "core/feeds/EventSink.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/GlobalMonitor.h"
#include "core/feeds/HitSink.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

// Reads every field handed over, as the real steps do.
class ReadingSink : public EventSink, public HitSink
{
public:
    void showLatestEvent(const EventFields &fields) override { touch(fields); }
    void updateStrongestEvent(const EventFields &fields) override { touch(fields); }
    void addHit(const QStringList &fields, bool) override
    {
        for (const QString &f : fields)
            length += f.size();
    }
    void resetHitMap() override {}

    void touch(const EventFields &fields)
    {
        for (int k = 1; k <= 8; ++k)
            length += fields.value(k).size();
    }
    qsizetype length = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = NetworkTransfer::decodeBody(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), QByteArray());
    EventTable table;
    ReadingSink sink;
    GlobalMonitor monitor;
    ScanContext context;
    context.table = &table;
    context.sink = &sink;
    context.hits = &sink;
    context.globalMonitor = &monitor;
    context.snapshotMode = FUZZ_SNAPSHOT;
    context.hostRoot = QStringLiteral("https://earthquake.usgs.gov/");
    context.timeZone = QTimeZone("Europe/Berlin");
    PageScanner::scan(Zones::FUZZ_FORMAT, page, context);
    return 0;
}
