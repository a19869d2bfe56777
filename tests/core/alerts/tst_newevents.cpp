#include "core/alerts/EventRow.h"
#include "core/alerts/NewEvents.h"
#include "core/feeds/EventTable.h"

#include <QtTest>
#include <memory>

namespace {

// Rows written as "magnitude|date|time|lat|lon|depth|place|link" (region layout: "magnitude|time date|place|link").
std::unique_ptr<EventTable> table(const QStringList &rows, int layout = EventTable::ListLayout)
{
    auto t = std::make_unique<EventTable>();
    t->setEventColumns(layout);
    for (const QString &row : rows)
        t->addRow(row.split(u'|'));
    return t;
}

const QString kStrong = QStringLiteral("6.3|2026/12/18|21:03:40|38.2|142.1|33|NEAR EAST COAST OF HONSHU|q/us1.html");
const QString kSmall = QStringLiteral("1.9|2026/12/18|21:04:58|34.1|-118.4|5|Malibu|q/ci2.html");
const QString kOlder = QStringLiteral("2.2|2026/12/18|20:00:00|34.0|-117.0|7|Yorba Linda|q/ci1.html");

} // namespace

using Rows = QVector<int>;

class NewEventsTest : public QObject
{
    Q_OBJECT
private slots:
    void newRows_data();
    void newRows();
    void zonesApart();
    void newestOnly();
    void readRow_data();
    void readRow();
    void position_data();
    void position();
};

void NewEventsTest::newRows_data()
{
    QTest::addColumn<QStringList>("previous");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<int>("layout");
    QTest::addColumn<Rows>("expected");
    const int list = EventTable::ListLayout;
    // An empty previous list stands for the zone's first refresh.
    QTest::newRow("first refresh: every row") << QStringList() << QStringList{kSmall, kOlder} << list << Rows{0, 1};
    QTest::newRow("same rows: none") << QStringList{kSmall, kOlder} << QStringList{kSmall, kOlder} << list
                                     << Rows{};
    QTest::newRow("strong event second in the feed") << QStringList{kOlder} << QStringList{kSmall, kStrong, kOlder}
                                                     << list << Rows{0, 1};
    QTest::newRow("older row dropped, one new on top") << QStringList{kStrong, kOlder} << QStringList{kSmall, kStrong}
                                                       << list << Rows{0};
    QTest::newRow("link names the event: revised magnitude is not new")
        << QStringList{QStringLiteral("2.4|2026/12/18|21:04:58|34.1|-118.4|5|Malibu|q/ci2.html")}
        << QStringList{QStringLiteral("2.5|2026/12/18|21:04:59|34.2|-118.4|5|Malibu|q/ci2.html")} << list << Rows{};
    QTest::newRow("no link: same date, time and position is not new")
        << QStringList{QStringLiteral("2.4|2026/12/18|21:04:58|34.1|-118.4|5|Malibu|")}
        << QStringList{QStringLiteral("2.5|2026/12/18|21:04:58|34.1|-118.4|5|Malibu, CA|")} << list << Rows{};
    QTest::newRow("no link: other position is new")
        << QStringList{QStringLiteral("2.4|2026/12/18|21:04:58|34.1|-118.4|5|Malibu|")}
        << QStringList{QStringLiteral("2.4|2026/12/18|21:04:58|34.1|-118.5|5|Malibu|")} << list << Rows{0};
    QTest::newRow("no link: other time is new")
        << QStringList{QStringLiteral("2.4|2026/12/18|21:04:58|34.1|-118.4|5|Malibu|")}
        << QStringList{QStringLiteral("2.4|2026/12/18|21:05:58|34.1|-118.4|5|Malibu|")} << list << Rows{0};
    QTest::newRow("a row twice in one page counts once") << QStringList{kOlder}
                                                         << QStringList{kSmall, kSmall, kOlder} << list << Rows{0};
    // The region table links every row of a region to the same page: that link names no event.
    const int region = EventTable::RegionLayout;
    QTest::newRow("region rows sharing their region's link")
        << QStringList{QStringLiteral("1.9|13:00:00 2007/07/18|Kenai Peninsula|/recenteqs_sub/ak2.html")}
        << QStringList{QStringLiteral("3.2 Mb|14:02:11 2007/07/18|Kenai Peninsula|/recenteqs_sub/ak2.html"),
                       QStringLiteral("1.9|13:00:00 2007/07/18|Kenai Peninsula|/recenteqs_sub/ak2.html")}
        << region << Rows{0};
}

void NewEventsTest::newRows()
{
    QFETCH(QStringList, previous);
    QFETCH(QStringList, current);
    QFETCH(int, layout);
    QFETCH(Rows, expected);
    NewEvents events;
    const QString zone = QStringLiteral("Los Angeles");
    const QUrl base(QStringLiteral("http://127.0.0.1/"));
    if (!previous.isEmpty())
        events.update(zone, *table(previous, layout), base);
    QCOMPARE(events.update(zone, *table(current, layout), base), expected);
    // The refresh just seen is now the previous one.
    QCOMPARE(events.update(zone, *table(current, layout), base), Rows{});
}

void NewEventsTest::zonesApart()
{
    NewEvents events;
    const QUrl base(QStringLiteral("http://127.0.0.1/"));
    const auto rows = table({kSmall, kOlder});
    events.update(QStringLiteral("Los Angeles"), *rows, base);
    QVERIFY(events.hasPrevious(QStringLiteral("Los Angeles")));
    QVERIFY(!events.hasPrevious(QStringLiteral("World")));
    // The same rows in another zone are that zone's first refresh.
    QCOMPARE(events.update(QStringLiteral("World"), *rows, base), (Rows{0, 1}));
    QCOMPARE(events.update(QStringLiteral("Los Angeles"), *rows, base), Rows{});
}

void NewEventsTest::newestOnly()
{
    QCOMPARE(NewEvents::newestOnly(*table({})), Rows{});
    QCOMPARE(NewEvents::newestOnly(*table({kSmall, kStrong})), Rows{0});
}

void NewEventsTest::readRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<float>("magnitude"); // -99: none
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("hasPosition");
    QTest::addColumn<QString>("link");
    const int list = EventTable::ListLayout;
    QTest::newRow("relative link made whole") << kStrong << list << "21:03:40" << "2026/12/18" << 6.3f << "" << true
                                              << "http://127.0.0.1/q/us1.html";
    QTest::newRow("rooted link") << QStringLiteral("3.1|2007/07/18|14:02:11|18.1|-67.4|10|PR|/recenteqs/pr1.html")
                                 << list << "14:02:11" << "2007/07/18" << 3.1f << "" << true
                                 << "http://127.0.0.1/recenteqs/pr1.html";
    QTest::newRow("link of another host kept")
        << QStringLiteral("1.9|2017/12/03|15:13:10|40.37|-122.12|7.9|CA|https://www.example.org/event/nc7")
        << list << "15:13:10" << "2017/12/03" << 1.9f << "" << true << "https://www.example.org/event/nc7";
    QTest::newRow("magnitude with its type, blanks around cells")
        << QStringLiteral(" 4.5 mb|2007/07/18| 14:02:11 |  34.1|-118.4|  5.3|x|") << list << "14:02:11"
        << "2007/07/18" << 4.5f << "mb" << true << "";
    QTest::newRow("no magnitude") << QStringLiteral("|2017/12/03|15:13:10|40.37|-122.12|7.9|CA|") << list
                                  << "15:13:10" << "2017/12/03" << -99.f << "" << true << "";
    QTest::newRow("latitude out of range") << QStringLiteral("2.0|2017/12/03|15:13:10|90.5|-122.12|7.9|CA|")
                                           << list << "15:13:10" << "2017/12/03" << 2.f << "" << false << "";
    QTest::newRow("longitude no number") << QStringLiteral("2.0|2017/12/03|15:13:10|40.1|W|7.9|CA|") << list
                                         << "15:13:10" << "2017/12/03" << 2.f << "" << false << "";
    QTest::newRow("region row: no position, no event link")
        << QStringLiteral("2.5 ML|14:02:11 2007/07/18|45 km N of Anchorage|/recenteqs_sub/ak3.html")
        << int(EventTable::RegionLayout) << "14:02:11" << "2007/07/18" << 2.5f << "ML" << false << "";
}

void NewEventsTest::readRow()
{
    QFETCH(QString, row);
    QFETCH(int, layout);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(float, magnitude);
    QFETCH(QString, type);
    QFETCH(bool, hasPosition);
    QFETCH(QString, link);
    const EventRow r = EventRow::read(*table({row}, layout), 0, QUrl(QStringLiteral("http://127.0.0.1/")));
    QCOMPARE(r.time, time);
    QCOMPARE(r.date, date);
    QCOMPARE(r.magnitude().has_value(), magnitude != -99.f);
    if (r.magnitude())
        QCOMPARE(*r.magnitude(), magnitude);
    QCOMPARE(r.magnitudeType(), type);
    QCOMPARE(r.position().has_value(), hasPosition);
    QCOMPARE(r.link, link);
}

void NewEventsTest::position_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("signed degrees") << "34.05" << "-118.25" << true << 34.05 << -118.25;
    QTest::newRow("north and west letters, as the older pages write them")
        << "34.05N" << "118.25W" << true << 34.05 << -118.25;
    QTest::newRow("south and east letters") << "33.9S" << "151.2E" << true << -33.9 << 151.2;
    QTest::newRow("small letters") << "33.9s" << "151.2e" << true << -33.9 << 151.2;
    QTest::newRow("a sign and a letter") << "-34.05N" << "118.25W" << false << 0.0 << 0.0;
    QTest::newRow("a longitude's letter on the latitude") << "34.05W" << "118.25W" << false << 0.0 << 0.0;
}

void NewEventsTest::position()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(bool, valid);
    QFETCH(double, lat);
    QFETCH(double, lon);
    EventRow r;
    r.latitudeText = latitude;
    r.longitudeText = longitude;
    const std::optional<GeoPoint> p = r.position();
    QCOMPARE(p.has_value(), valid);
    if (p) {
        QCOMPARE(p->latitude, lat);
        QCOMPARE(p->longitude, lon);
    }
}

QTEST_GUILESS_MAIN(NewEventsTest)
#include "tst_newevents.moc"
