#include "FakeEventSink.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"

#include <QtTest>

// The GeoJSON feed is read in place, member by member; these pages check that it is read as the document it is:
// a repeated member counts by its last value, members come in any order, and a fault anywhere in the page, even
// after the features, adds no row.
class GeoJsonShapesTest : public QObject
{
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
};

namespace {

// One feature of the day feed; `properties` and `geometry` replace the members' values.
QString feature(const QString &properties = QStringLiteral(R"({"mag":2.5,"place":"8km N of Ojai, CA",)"
                                                           R"("time":1512342790490,"url":"https://earthquake.usgs.gov/)"
                                                           R"(earthquakes/eventpage/ci1","magType":"ml"})"),
                const QString &geometry = QStringLiteral(R"({"type":"Point","coordinates":[-119.25,34.5,7.5]})"))
{
    return QStringLiteral(R"({"type":"Feature","properties":)") + properties + QStringLiteral(R"(,"geometry":)")
           + geometry + QStringLiteral(R"(,"id":"ci1"})");
}

QString collection(const QStringList &features, const QString &after = QString())
{
    return QStringLiteral(R"({"type":"FeatureCollection","metadata":{"count":1},"features":[)")
           + features.join(u',') + u']' + after + u'}';
}

const QString kRow = QStringLiteral("2.5|2017/12/03|15:13:10|34.5|-119.25|7.5|8km N of Ojai, CA|"
                                    "earthquakes/eventpage/ci1");

} // namespace

void GeoJsonShapesTest::shapes_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("one feature") << collection({feature()}) << true << QStringList{kRow};
    QTest::newRow("geometry before properties")
        << QStringLiteral(R"({"features":[{"geometry":{"coordinates":[-119.25,34.5,7.5]},"properties":)"
                          R"({"time":1512342790490,"place":"8km N of Ojai, CA","mag":2.5,)"
                          R"("url":"https://earthquake.usgs.gov/earthquakes/eventpage/ci1"}}]})")
        << true << QStringList{kRow};
    QTest::newRow("repeated properties, the last counts")
        << collection({feature(QStringLiteral(R"({"mag":"bad"},"properties":{"mag":2.5,"time":1512342790490,)"
                                              R"("place":"8km N of Ojai, CA","url":"https://earthquake.usgs.gov/)"
                                              R"(earthquakes/eventpage/ci1"})"))})
        << true << QStringList{kRow};
    QTest::newRow("repeated magnitude, the last counts")
        << collection({feature(QStringLiteral(R"({"mag":9.9,"place":"8km N of Ojai, CA","time":1512342790490,)"
                                              R"("url":"https://earthquake.usgs.gov/earthquakes/eventpage/ci1",)"
                                              R"("mag":2.5})"))})
        << true << QStringList{kRow};
    QTest::newRow("repeated features, the last counts")
        << QStringLiteral(R"({"features":[1,2],"features":[)") + feature() + QStringLiteral("]}") << true
        << QStringList{kRow};
    QTest::newRow("escaped texts")
        << collection({feature(QStringLiteral(R"({"mag":2.5,"place":"Caf\u00e9 \"Ojai\"","time":1512342790490,)"
                                              R"("url":"https:\/\/earthquake.usgs.gov\/earthquakes\/eventpage\/ci1"})"))})
        << true
        << QStringList{QStringLiteral(u"2.5|2017/12/03|15:13:10|34.5|-119.25|7.5|Café \"Ojai\"|"
                                      "earthquakes/eventpage/ci1")};
    QTest::newRow("numbers with exponents, more coordinates, nested members")
        << collection({feature(QStringLiteral(R"({"mag":25e-1,"place":"8km N of Ojai, CA","time":1.51234279049E12,)"
                                              R"("url":"https://earthquake.usgs.gov/earthquakes/eventpage/ci1",)"
                                              R"("products":{"origin":[{"a":[1,[2]]}]}})"),
                               QStringLiteral(R"({"coordinates":[-1.1925e2,34.5,7.5,1,[2]],"bbox":{"x":[]}})"))})
        << true << QStringList{kRow};
    QTest::newRow("null depth, no magnitude")
        << collection({feature(QStringLiteral(R"({"place":"8km N of Ojai, CA","time":1512342790490})"),
                               QStringLiteral(R"({"coordinates":[-119.25,34.5,null]})"))})
        << true << QStringList{QStringLiteral("|2017/12/03|15:13:10|34.5|-119.25||8km N of Ojai, CA|")};
    QTest::newRow("byte order mark") << u'\xfeff' + collection({feature()}) << true << QStringList{kRow};

    QTest::newRow("fault after the features") << collection({feature(), feature()}, QStringLiteral(R"(,"x":[1,})"))
                                              << false << QStringList();
    QTest::newRow("garbage after the page") << collection({feature()}) + QStringLiteral(" x") << false
                                            << QStringList();
    QTest::newRow("features in an array") << QStringLiteral("[") + collection({feature()}) + u']' << false
                                          << QStringList();
    QTest::newRow("features no list") << QStringLiteral(R"({"features":{"a":1}})") << false << QStringList();
    QTest::newRow("bad second feature keeps the first")
        << collection({feature(), feature(), QStringLiteral("7")}) << false << QStringList{kRow, kRow};
    QTest::newRow("coordinates no list")
        << collection({feature(), feature(QStringLiteral(R"({"time":1512342790490})"),
                                          QStringLiteral(R"({"coordinates":{"0":1,"1":2}})"))})
        << false
        << QStringList{kRow};
}

void GeoJsonShapesTest::shapes()
{
    QFETCH(QString, page);
    QFETCH(bool, ok);
    QFETCH(QStringList, rows);

    EventTable table;
    FakeEventSink sink;
    ScanContext context;
    context.table = &table;
    context.sink = &sink;
    context.hostRoot = QStringLiteral("https://earthquake.usgs.gov/");
    context.timeZone = QTimeZone("America/Los_Angeles");
    QCOMPARE(PageScanner::scan(Zones::UsgsGeoJson, page, context), ok);
    QCOMPARE(context.error.isEmpty(), ok);
    QStringList got;
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns().size(); ++column)
            cells << table.cell(row, column);
        got << cells.join(u'|');
    }
    QCOMPARE(got, rows);
}

QTEST_GUILESS_MAIN(GeoJsonShapesTest)
#include "GeoJsonShapesTest.moc"
