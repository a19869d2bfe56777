// Each page scanner on generated pages of its format (about 30 KB, 1 MB, 3 MB and 30 MB) beside a plain memmem
// count of the format's marker over the same bytes; the two machine-readable feeds on 10,000 events beside
// QJsonDocument::fromJson alone and a plain line split.

#include "core/feeds/EventSink.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"

#include <QJsonDocument>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <map>

namespace {

class CountingSink : public EventSink
{
public:
    void showLatestEvent(const EventFields &) override { ++latest; }
    void updateStrongestEvent(const EventFields &) override { ++strongest; }
    long latest = 0;
    long strongest = 0;
};

struct Format
{
    Zones::Format format;
    const char *marker;
    const char *head;
    QString (*row)(int i);
    const char *foot;
};

QString mag(int i) { return QString::number(1 + i % 60 / 10.0, 'f', 1); }
QString lat(int i) { return QString::number(30 + i % 1000 / 100.0, 'f', 3); }
QString lon(int i) { return QString::number(-110 - i % 1000 / 100.0, 'f', 3); }
QString num(int i) { return QString::number(10000000 + i); }

QString quakeRow(int i)
{
    return QStringLiteral(" %1  <A HREF=\"/recenteqs/Quakes/ci%2.html\">2007/07/18 14:02:11 %3 %4  %5.0</A> "
                          "%6 km NNW of Malibu, CA\n")
        .arg(mag(i), num(i), lat(i), lon(i), QString::number(i % 20), QString::number(i % 90));
}
QString mapLinkRow(int i)
{
    return QStringLiteral("<A HREF=\"/req2webdir/recenteqs/Maps/uu%1.html\">map</A>  %2 <A HREF=\"/req2webdir/"
                          "recenteqs/Quakes/uu%1.html\">2007/07/18 14:02:11 %3 %4  7.0</A>  12 km NE of Heber City, "
                          "UT <BR>\n")
        .arg(num(i), mag(i), lat(i), lon(i));
}
QString mapCellRow(int i)
{
    return QStringLiteral("<tr><td><a href=\"/maps/pr%1.html\">MAP</a></td><td align=center>%2 <a href=\"/recenteqs/"
                          "Quakes/pr%1.html\">2007/07/18 14:02:11 %3 %4 10.0</a>  15 km N of Mayaguez, PR</td></tr>\n")
        .arg(num(i), mag(i), lat(i), lon(i));
}
QString regionRow(int i)
{
    return QStringLiteral("<tr><td><a href=\"/recenteqs_sub/ak%1.html\">14:02:11 2007/07/18</a></td><td><a href=\""
                          "/recenteqs_sub/ak%1.html\">%2 ML</a></td><td><a href=\"/recenteqs_sub/ak%1.html\">45 km N "
                          "of Anchorage</a></td></tr>\n")
        .arg(num(i), mag(i));
}
QString worldRow(int i)
{
    return QStringLiteral("<tr><td><a href=\"/eqcenter/recenteqsww/Maps/10/%1.php\">MAP</a></td><td nowrap>%2</td>"
                          "<td><a href=\"/eqcenter/recenteqsww/Quakes/us%1.php\">2007/07/18 14:02:11</a></td><td "
                          "nowrap><font size=2>%3</font></td><td nowrap><font size=2>%4</font></td><td nowrap><font "
                          "size=2>33.0</font></td><td>MINDANAO, PHILIPPINES</td></tr>\n")
        .arg(num(i), mag(i), lat(i), lon(i));
}

const Format kFormats[] = {
    {Zones::QuakeList, "/recenteqs/Quakes/", "<HTML><BODY><PRE>\n", quakeRow, "</PRE></BODY></HTML>\n"},
    {Zones::MapLinkList, ">map</A>", "<HTML><BODY><PRE>\n", mapLinkRow, "</PRE></BODY></HTML>\n"},
    {Zones::MapCellList, "MAP<", "<html><body><table>\n", mapCellRow, "</table></body></html>\n"},
    {Zones::RegionTable, "href", "<table><tr><td><center>Region</center></td></tr>\n", regionRow,
     "</table></body></html>\n"},
    {Zones::WorldList, "nowrap>", "<html><body><table>\n", worldRow,
     "</table><p><a href=\"/eqcenter/recenteqsww/Maps/\">MAP INDEX</a></p></body></html>\n"},
};

struct Page
{
    QString text;
    QByteArray bytes;
    int rows = 0;
};

// Pages are built once per format and size and kept for the run.
const Page &page(int formatIndex, qsizetype size)
{
    static std::map<std::pair<int, qsizetype>, Page> pages;
    Page &p = pages[{formatIndex, size}];
    if (p.text.isEmpty()) {
        const Format &f = kFormats[formatIndex];
        p.text = QString::fromLatin1(f.head);
        while (p.text.size() < size)
            p.text += f.row(p.rows++);
        p.text += QLatin1String(f.foot);
        p.bytes = p.text.toUtf8();
    }
    return p;
}

void scan(benchmark::State &state, Zones::Format format, const QString &text, qsizetype bytes, int rows)
{
    EventTable table;
    CountingSink sink;
    ScanContext context;
    context.table = &table;
    context.sink = &sink;
    context.hostRoot = QStringLiteral("https://earthquake.usgs.gov/");
    context.timeZone = QTimeZone("Europe/Berlin");
    // The table of a running program has shown a page before and keeps its buffers for the next one.
    PageScanner::scan(format, text, context);
    for (auto _ : state) {
        const bool ok = PageScanner::scan(format, text, context);
        if (!ok || table.rows() < rows - 1)
            state.SkipWithError("scan stopped early");
        benchmark::DoNotOptimize(table.rows());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["rows"] = table.rows();
    state.counters["page_bytes"] = double(bytes);
}

void BM_Scan(benchmark::State &state)
{
    const int f = int(state.range(0));
    const Page &p = page(f, state.range(1));
    scan(state, kFormats[f].format, p.text, p.bytes.size(), p.rows);
}

// Times a memmem count of the marker's occurrences in [begin, begin + size) that start on a whole character of
// `unit` bytes; MB/s are of the page's bytes as downloaded.
void countMarker(benchmark::State &state, const Page &p, const char *begin, size_t size, const void *marker,
                 size_t markerSize, size_t unit)
{
    const char *end = begin + size;
    for (auto _ : state) {
        long count = 0;
        const char *at = begin;
        while (const void *found = memmem(at, size_t(end - at), marker, markerSize)) {
            const char *hit = static_cast<const char *>(found);
            if (size_t(hit - begin) % unit == 0) {
                ++count;
                at = hit + markerSize;
            } else {
                at = hit + 1;
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
    state.counters["page_bytes"] = double(p.bytes.size());
}

// The count over the page's UTF-8 bytes.
void BM_MarkerCount(benchmark::State &state)
{
    const int f = int(state.range(0));
    const Page &p = page(f, state.range(1));
    const char *marker = kFormats[f].marker;
    countMarker(state, p, p.bytes.constData(), size_t(p.bytes.size()), marker, std::strlen(marker), 1);
}

// On a shared machine the fastest repetition is the one least disturbed by other work.
double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// The same count over the text the scanner reads: the page's UTF-16 characters, for the marker in UTF-16.
void BM_MarkerCountText(benchmark::State &state)
{
    const int f = int(state.range(0));
    const Page &p = page(f, state.range(1));
    const QString marker = QString::fromLatin1(kFormats[f].marker);
    countMarker(state, p, reinterpret_cast<const char *>(p.text.constData()), size_t(p.text.size()) * sizeof(QChar),
                marker.constData(), size_t(marker.size()) * sizeof(QChar), sizeof(QChar));
}

void pageSizes(benchmark::internal::Benchmark *b)
{
    for (int f = 0; f < int(std::size(kFormats)); ++f)
        for (qsizetype size : {qsizetype(30) << 10, qsizetype(1) << 20, qsizetype(3) << 20, qsizetype(30) << 20})
            b->Args({f, size});
    b->ArgNames({"format", "bytes"});
    b->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", fastest);
}

BENCHMARK(BM_Scan)->Apply(pageSizes);
BENCHMARK(BM_MarkerCount)->Apply(pageSizes);
BENCHMARK(BM_MarkerCountText)->Apply(pageSizes);

constexpr int kFeedEvents = 10000;

const QString &geoJsonFeed()
{
    static QString feed;
    if (feed.isEmpty()) {
        feed = QStringLiteral("{\"type\":\"FeatureCollection\",\"metadata\":{\"generated\":1512342950000,\"count\":%1},"
                              "\"features\":[")
                   .arg(kFeedEvents);
        for (int i = 0; i < kFeedEvents; ++i) {
            if (i)
                feed += u',';
            feed += QStringLiteral(
                        "{\"type\":\"Feature\",\"properties\":{\"mag\":%1,\"place\":\"%2km ESE of Anderson, CA\","
                        "\"time\":%3,\"updated\":1512342889220,\"tz\":-480,\"url\":\"https://earthquake.usgs.gov/"
                        "earthquakes/eventpage/nc%4\",\"detail\":\"https://earthquake.usgs.gov/earthquakes/feed/v1.0/"
                        "detail/nc%4.geojson\",\"felt\":null,\"cdi\":null,\"mmi\":null,\"alert\":null,\"status\":"
                        "\"automatic\",\"tsunami\":0,\"sig\":57,\"net\":\"nc\",\"code\":\"%4\",\"ids\":\",nc%4,\","
                        "\"sources\":\",nc,\",\"types\":\",geoserve,nearby-cities,origin,phase-data,\",\"nst\":5,"
                        "\"dmin\":0.143,\"rms\":0.03,\"gap\":152,\"magType\":\"md\",\"type\":\"earthquake\","
                        "\"title\":\"M 1.9 - 17km ESE of Anderson, CA\"},\"geometry\":{\"type\":\"Point\","
                        "\"coordinates\":[%5,%6,7.93]},\"id\":\"nc%4\"}")
                        .arg(mag(i), QString::number(i % 90), QString::number(1512342790490LL - qint64(i) * 60000),
                             num(i), lon(i), lat(i));
        }
        feed += QStringLiteral("]}");
    }
    return feed;
}

const QString &fdsnFeed()
{
    static QString feed;
    if (feed.isEmpty()) {
        feed = QStringLiteral("#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|"
                              "MagType|Magnitude|MagAuthor|EventLocationName|EventType\n");
        for (int i = 0; i < kFeedEvents; ++i)
            feed += QStringLiteral("20171203_%1|2017-12-03T%2:%3:10.4Z|%4|%5|7.9|EMSC|EMSC-RTS|EMSC|%1|md|%6|EMSC|"
                                   "NORTHERN CALIFORNIA|ke\n")
                        .arg(num(i), QString::number(10 + i % 14), QString::number(10 + i % 50), lat(i), lon(i),
                             mag(i));
    }
    return feed;
}

void BM_GeoJsonScan(benchmark::State &state)
{
    scan(state, Zones::UsgsGeoJson, geoJsonFeed(), geoJsonFeed().toUtf8().size(), kFeedEvents);
}

void BM_GeoJsonFromJsonOnly(benchmark::State &state)
{
    const QByteArray bytes = geoJsonFeed().toUtf8();
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document.isObject());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_FdsnScan(benchmark::State &state)
{
    scan(state, Zones::FdsnText, fdsnFeed(), fdsnFeed().toUtf8().size(), kFeedEvents);
}

void BM_FdsnLineSplitOnly(benchmark::State &state)
{
    const QString &feed = fdsnFeed();
    for (auto _ : state) {
        const QStringList lines = feed.split(u'\n');
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * feed.size());
}

BENCHMARK(BM_GeoJsonScan)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_GeoJsonFromJsonOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_FdsnScan)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_FdsnLineSplitOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
