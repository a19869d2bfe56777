#include "FakeEventSink.h"
#include "FakeHitSink.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/GlobalMonitor.h"

#include <QFile>
#include <QtTest>

namespace {

QString page(const QString &name)
{
    QFile file(QStringLiteral(SCANNER_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return NetworkTransfer::decodeBody(file.readAll(), QByteArray());
}

QString escaped(QString cell)
{
    cell.replace(u'\\', QLatin1String("\\\\"));
    cell.replace(u'\t', QLatin1String("\\t"));
    cell.replace(u'\r', QLatin1String("\\r"));
    cell.replace(u'\n', QLatin1String("\\n"));
    return cell;
}

// The table as tremorlight-scan prints it: captions, then every row up to the column count.
QString rendered(const EventTable &table)
{
    QStringList lines;
    QStringList captions;
    for (const EventTable::Column &c : table.columns())
        captions << escaped(c.caption);
    lines << captions.join(u'\t');
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < captions.size(); ++column)
            cells << escaped(table.cell(row, column));
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

struct Scan
{
    EventTable table;
    FakeEventSink sink;
    FakeHitSink hits;
    GlobalMonitor monitor;
    ScanContext context;

    Scan()
    {
        context.table = &table;
        context.sink = &sink;
        context.hits = &hits;
        context.globalMonitor = &monitor;
        context.hostRoot = QStringLiteral("https://earthquake.usgs.gov/");
        context.timeZone = QTimeZone("America/Los_Angeles");
        // What the previous refresh left: a scanner that lays out its table replaces it.
        table.setEventColumns(EventTable::StartLayout);
        table.addRow({QStringLiteral("old row")});
    }
    bool run(Zones::Format format, const QString &text) { return PageScanner::scan(format, text, context); }
    bool untouched() const
    {
        return table.layout() == EventTable::StartLayout && table.rows() == 1
               && table.cell(0, 0) == QLatin1String("old row");
    }
};

} // namespace

class ScannerPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void regionRecordInStandardLayout();
    void longPage_data();
    void longPage();
    void snapshot_data();
    void snapshot();
};

void ScannerPagesTest::pages_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    // Rows offered to the strongest-event step; -1 for every row of the table.
    QTest::addColumn<int>("offered");

    struct Case
    {
        Zones::Format format;
        const char *file;
        bool ok;
        int offered;
    };
    const Case cases[] = {
        {Zones::QuakeList, "quake-list-rows.html", true, -1},
        {Zones::QuakeList, "quake-list-crlf.html", true, -1},
        {Zones::QuakeList, "quake-list-two-blanks-date-time.html", true, -1},
        {Zones::QuakeList, "quake-list-no-marker.html", true, -1},
        {Zones::QuakeList, "quake-list-marker-at-start.html", false, -1},
        {Zones::QuakeList, "quake-list-truncated-last-row.html", false, -1},
        {Zones::QuakeList, "quake-list-last-row-without-line-end.html", false, -1},
        {Zones::MapLinkList, "map-link-list-rows.html", true, -1},
        {Zones::MapLinkList, "map-link-list-upper-case-only.html", true, -1},
        {Zones::MapLinkList, "map-link-list-both-markers-upper-first.html", true, -1},
        {Zones::MapLinkList, "map-link-list-truncated-last-row.html", false, -1},
        {Zones::MapCellList, "map-cell-list-rows.html", true, -1},
        {Zones::MapCellList, "map-cell-list-shifted-magnitude.html", true, -1},
        {Zones::MapCellList, "map-cell-list-no-marker.html", true, -1},
        {Zones::MapCellList, "map-cell-list-truncated-last-row.html", false, -1},
        {Zones::RegionTable, "region-table-rows.html", true, 2},
        {Zones::RegionTable, "region-table-one-row.html", true, 0},
        {Zones::RegionTable, "region-table-no-table-end.html", true, 0},
        {Zones::RegionTable, "region-table-link-without-html.html", false, 1},
        {Zones::RegionTable, "region-table-no-heading.html", true, 0},
        {Zones::WorldList, "world-list-rows.html", true, -1},
        {Zones::WorldList, "world-list-no-event.html", true, -1},
        {Zones::WorldList, "world-list-no-map-after-last-row.html", false, -1},
        {Zones::UsgsGeoJson, "usgs-summary-all_hour-2017.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-null-mag.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-null-tz.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-empty-features.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-place-without-of.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-integer-magnitude.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-link-off-host.geojson", true, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-not-json.geojson", false, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-other-shape.geojson", false, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-feature-without-geometry.geojson", false, -1},
        {Zones::UsgsGeoJson, "usgs-geojson-magnitude-no-number.geojson", false, -1},
        {Zones::FdsnText, "fdsn-text-13-columns.txt", true, -1},
        {Zones::FdsnText, "fdsn-text-14-columns-spaces.txt", true, -1},
        {Zones::FdsnText, "fdsn-text-empty.txt", true, -1},
        {Zones::FdsnText, "fdsn-text-no-header.txt", false, -1},
        {Zones::FdsnText, "fdsn-text-truncated-last-row.txt", false, -1},
        {Zones::FdsnText, "fdsn-text-field-no-number.txt", false, -1},
    };
    for (const Case &c : cases) {
        QString name = QString::fromLatin1(c.file);
        name.truncate(name.lastIndexOf(u'.'));
        QTest::newRow(qPrintable(name)) << int(c.format) << QString::fromLatin1(c.file) << c.ok << c.offered;
    }
}

// Each page gives exactly the rows of its .expected file (as tremorlight-scan prints them), the first row
// reaches the latest-event step alone, and the strongest-event step sees every row it is offered.
void ScannerPagesTest::pages()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(int, offered);

    Scan scan;
    QCOMPARE(scan.run(Zones::Format(format), page(file)), ok);
    QCOMPARE(scan.context.error.isEmpty(), ok);

    const QString expected = page(file.left(file.lastIndexOf(u'.')) + QStringLiteral(".expected"));
    if (expected.isEmpty()) {
        QVERIFY(scan.untouched());
        QVERIFY(scan.sink.latest.isEmpty());
        QVERIFY(scan.sink.strongest.isEmpty());
        return;
    }
    QCOMPARE(rendered(scan.table), expected);

    const int rows = scan.table.rows();
    QCOMPARE(scan.sink.strongest.size(), offered < 0 ? rows : offered);
    QCOMPARE(scan.sink.latest.size(), scan.sink.strongest.isEmpty() ? 0 : 1);
    if (format == Zones::RegionTable)
        return; // its records are checked below
    // The steps get the eight standard cells; a magnitude type follows them in the table only.
    for (int row = 0; row < rows; ++row)
        QCOMPARE(scan.sink.strongest[row], scan.table.rowCells(row).mid(0, 8));
    if (rows > 0)
        QCOMPARE(scan.sink.latest.first(), scan.table.rowCells(0).mid(0, 8));
}

// The region table keeps its four-field rows; the steps after it get magnitude, date, time, place and link
// in the standard layout.
void ScannerPagesTest::regionRecordInStandardLayout()
{
    Scan scan;
    QVERIFY(scan.run(Zones::RegionTable, page(QStringLiteral("region-table-rows.html"))));
    QCOMPARE(scan.table.rowCells(0), (QStringList{QStringLiteral("2.5 ML"), QStringLiteral("14:02:11 2007/07/18"),
                                                  QStringLiteral("45 km N of Anchorage"),
                                                  QStringLiteral("/recenteqs_sub/ak3.html")}));
    const QStringList first{QStringLiteral("2.5 ML"), QStringLiteral("2007/07/18"), QStringLiteral("14:02:11"),
                            QString(), QString(), QString(), QStringLiteral("45 km N of Anchorage"),
                            QStringLiteral("/recenteqs_sub/ak3.html")};
    QCOMPARE(scan.sink.latest, QList<QStringList>{first});
    QCOMPARE(scan.sink.strongest.first(), first);
    QCOMPARE(scan.sink.strongest.last()[0], QStringLiteral("1.9"));
    // The hidden link column and the widths set after the rows.
    QCOMPARE(scan.table.columns()[1].widthTwips, 5000);
    QCOMPARE(scan.table.columns()[2].widthTwips, 5300);
    QCOMPARE(scan.table.columns()[3].widthTwips, 1);
}

void ScannerPagesTest::longPage_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("row"); // %1 is the magnitude
    QTest::addColumn<QString>("foot");
    QTest::addColumn<int>("lastCell"); // a cell of the last row that holds %1

    QTest::newRow("quake-list") << int(Zones::QuakeList) << QStringLiteral("<PRE>\n")
                                << QStringLiteral(" %1  <A HREF=\"/recenteqs/Quakes/ci1.html\">2007/07/18 14:02:11 "
                                                  "34.1 -118.4  6.0</A> 7 km NNW of Malibu, CA\n")
                                << QStringLiteral("</PRE>\n") << 0;
    QTest::newRow("map-link-list")
        << int(Zones::MapLinkList) << QStringLiteral("<PRE>\n")
        << QStringLiteral("<A HREF=\"/m/uu1.html\">map</A>  %1 <A HREF=\"/q/uu1.html\">2007/07/18 14:02:11 40.1 "
                          "-111.4  7.0</A>  Heber City, UT <BR>\n")
        << QStringLiteral("</PRE>\n") << 0;
    QTest::newRow("map-cell-list")
        << int(Zones::MapCellList) << QStringLiteral("<table>\n")
        << QStringLiteral("<tr><td><a href=\"/m/pr1.html\">MAP</a></td><td align=center>%1 <a href=\"/q/pr1.html\">"
                          "2007/07/18 14:02:11 18.1 -67.4 10.0</a>  Mayaguez, PR</td></tr>\n")
        << QStringLiteral("</table>\n") << 0;
    QTest::newRow("region-table")
        << int(Zones::RegionTable) << QStringLiteral("<table><tr><td><center>Region</center></td></tr>\n")
        << QStringLiteral("<tr><td><a href=\"/r/ak1.html\">14:02:11 2007/07/18</a></td><td><a href=\"/r/ak1.html\">"
                          "%1</a></td><td><a href=\"/r/ak1.html\">Kenai</a></td></tr>\n")
        << QStringLiteral("</table>\n") << 0;
    QTest::newRow("world-list")
        << int(Zones::WorldList) << QStringLiteral("<table>\n")
        << QStringLiteral("<tr><td><a href=\"/m/1.php\">MAP</a></td><td nowrap>%1</td><td><a href=\"/q/1.php\">"
                          "2007/07/18 14:02:11</a></td><td nowrap><font>4.6</font></td><td nowrap><font>127.6</font>"
                          "</td><td nowrap><font>114.0</font></td><td>MINDANAO</td></tr>\n")
        << QStringLiteral("</table><a href=\"/m/\">MAP</a>\n") << 0;
}

// Pages longer than 32,767 characters are read to their last row.
void ScannerPagesTest::longPage()
{
    QFETCH(int, format);
    QFETCH(QString, head);
    QFETCH(QString, row);
    QFETCH(QString, foot);
    QFETCH(int, lastCell);

    QString text = head;
    int rows = 0;
    while (text.size() < 70000) {
        text += row.arg(QStringLiteral("2.0"));
        ++rows;
    }
    text += row.arg(QStringLiteral("9.9")) + foot;
    ++rows;

    Scan scan;
    QVERIFY2(scan.run(Zones::Format(format), text), qPrintable(scan.context.error));
    QCOMPARE(scan.table.rows(), rows);
    QCOMPARE(scan.table.cell(rows - 1, lastCell), QStringLiteral("9.9"));
    QCOMPARE(scan.table.cell(rows - 2, lastCell), QStringLiteral("2.0"));
}

void ScannerPagesTest::snapshot_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("hit");

    QTest::newRow("world-list") << int(Zones::WorldList) << QStringLiteral("world-list-rows.html")
                                << QStringLiteral("Mag: 4.7  Where: MINDANAO, PHILIPPINES  Time: 14:02:11")
                                << QStringLiteral("https://earthquake.usgs.gov/eqcenter/recenteqsww/Quakes/us2007abcd.php")
                                << QStringList{QString(), "4.7", "2007/07/18", "14:02:11", "4.617", "127.676",
                                               "114.0", "MINDANAO, PHILIPPINES"};
    QTest::newRow("world-list-no-event") << int(Zones::WorldList) << QStringLiteral("world-list-no-event.html")
                                         << QString() << QString() << QStringList();
    QTest::newRow("usgs-geojson") << int(Zones::UsgsGeoJson) << QStringLiteral("usgs-summary-all_hour-2017.geojson")
                                  << QStringLiteral("Mag: 1.9  Where: 17km ESE of Anderson, CA  Time: 15:13:10")
                                  << QStringLiteral("https://earthquake.usgs.gov/earthquakes/eventpage/nc72934355")
                                  << QStringList{QString(), "1.9", "2017/12/03", "15:13:10", "40.3699989",
                                                 "-122.1271667", "7.93", "17km ESE of Anderson, CA"};
    QTest::newRow("usgs-geojson-empty-features")
        << int(Zones::UsgsGeoJson) << QStringLiteral("usgs-geojson-empty-features.geojson") << QString() << QString()
        << QStringList();
}

// Snapshot mode fills the Global Monitor line and adds the newest event as a new hit; the table, the
// latest-event line and the strongest-event record are not touched.
void ScannerPagesTest::snapshot()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    QFETCH(QStringList, hit);

    Scan scan;
    scan.context.snapshotMode = true;
    QVERIFY(scan.run(Zones::Format(format), page(file)));
    QVERIFY(scan.untouched());
    QVERIFY(scan.sink.latest.isEmpty());
    QVERIFY(scan.sink.strongest.isEmpty());
    QCOMPARE(scan.monitor.caption, caption);
    QCOMPARE(scan.monitor.tag, tag);
    QCOMPARE(scan.monitor.toolTip, caption.isEmpty() ? QString() : QStringLiteral("Right click for options"));
    if (hit.isEmpty()) {
        QVERIFY(scan.hits.hits.isEmpty());
    } else {
        QCOMPARE(scan.hits.hits, QList<QStringList>{hit});
        QCOMPARE(scan.hits.newHits, QList<bool>{true});
    }
}

QTEST_GUILESS_MAIN(ScannerPagesTest)
#include "ScannerPagesTest.moc"
