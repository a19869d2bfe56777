// tremorlight-scan FORMAT FILE: runs one page scanner on a saved page and prints what it produced.
// Exit status 0 when the scan ran to its end, 3 when the page stopped it, 2 for a usage error or an
// unreadable file.

#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/GlobalMonitor.h"
#include "core/settings/ServerConfig.h"
#include "core/feeds/HitSink.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

struct FormatName
{
    const char *name;
    Zones::Format format;
    bool snapshot;
    const char *server; // whose host root the page's links are relative to
};

constexpr FormatName kFormats[] = {
    {"quake-list", Zones::QuakeList, false, "pasadena"},
    {"map-link-list", Zones::MapLinkList, false, "utah"},
    {"map-cell-list", Zones::MapCellList, false, "prsn"},
    {"region-table", Zones::RegionTable, false, "aeic"},
    {"world-list", Zones::WorldList, false, "neic"},
    {"world-snapshot", Zones::WorldList, true, "neic"},
    {"usgs-geojson", Zones::UsgsGeoJson, false, "neic"},
    {"usgs-geojson-snapshot", Zones::UsgsGeoJson, true, "neic"},
    {"fdsn-text", Zones::FdsnText, false, "emsc"},
};

class LastHit : public HitSink
{
public:
    void addHit(const QStringList &fields, bool) override
    {
        record = fields.mid(1, 7);
        while (record.size() < 7)
            record << QString();
        added = true;
    }
    void resetHitMap() override {}

    QStringList record;
    bool added = false;
};

QString escaped(const QString &cell)
{
    QString out;
    out.reserve(cell.size());
    for (QChar c : cell) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

void printLine(QStringList cells)
{
    for (QString &cell : cells)
        cell = escaped(cell);
    const QByteArray line = cells.join(u'\t').toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

int usage()
{
    QByteArray names;
    for (const FormatName &f : kFormats)
        names += QByteArray(names.isEmpty() ? "" : ", ") + f.name;
    std::fprintf(stderr, "usage: tremorlight-scan FORMAT FILE\nFORMAT: %s\n", names.constData());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return usage();
    const FormatName *format = nullptr;
    for (const FormatName &f : kFormats)
        if (qstrcmp(argv[1], f.name) == 0)
            format = &f;
    if (!format)
        return usage();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tremorlight-scan: cannot read %s: %s\n", argv[2],
                     file.errorString().toLocal8Bit().constData());
        return 2;
    }
    // Decoded as a download without a declared charset is.
    const QString page = NetworkTransfer::decodeBody(file.readAll(), QByteArray());
    if (file.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "tremorlight-scan: cannot read %s\n", argv[2]);
        return 2;
    }

    EventTable table;
    bool laidOut = false;
    QObject::connect(&table, &QAbstractItemModel::modelReset, [&laidOut] { laidOut = true; });
    GlobalMonitor monitor;
    LastHit hits;
    ScanContext context;
    context.table = &table;
    context.hits = &hits;
    context.globalMonitor = &monitor;
    context.snapshotMode = format->snapshot;
    context.hostRoot = ServerConfig().base(QLatin1String(format->server)) + u'/';

    const bool ok = PageScanner::scan(format->format, page, context);

    if (format->snapshot) {
        if (hits.added) {
            printLine({monitor.caption});
            printLine({hits.record.join(u',')});
        }
    } else if (laidOut) {
        QStringList captions;
        for (const EventTable::Column &c : table.columns())
            captions << c.caption;
        printLine(captions);
        for (int row = 0; row < table.rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < captions.size(); ++column)
                cells << table.cell(row, column);
            printLine(cells);
        }
    }
    std::fflush(stdout);
    if (!ok) {
        std::fprintf(stderr, "tremorlight-scan: malformed page: %s\n", context.error.toLocal8Bit().constData());
        return 3;
    }
    return 0;
}
