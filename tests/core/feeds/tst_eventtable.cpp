// The event table's storage and how a scan's rows reach the views.

#include "FakeEventSink.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

QString quakeRow(int i)
{
    return QStringLiteral(" 2.%1  <A HREF=\"/recenteqs/Quakes/ci%1.html\">2007/07/18 14:02:1%1 34.1 -118.2  5.0</A> "
                          "%1 km NNW of Malibu, CA\n")
        .arg(i);
}

} // namespace

class tst_EventTable : public QObject
{
    Q_OBJECT
private slots:
    void scanShowsItsRowsAtOnce();
    void cellsAfterChanges_data();
    void cellsAfterChanges();
    void eventIdsOutsideTheSafeSetAreEncoded_data();
    void eventIdsOutsideTheSafeSetAreEncoded();
    void rowsOutliveTheirPage_data();
    void rowsOutliveTheirPage();
    void recordCopiesHoldTheirTexts();
    void insertedRowsTakeTheirPlace_data();
    void insertedRowsTakeTheirPlace();
};

void tst_EventTable::scanShowsItsRowsAtOnce()
{
    EventTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // What the table showed its views when the latest-event step ran.
    FakeEventSink sink;
    int rowsAtLatest = -1;
    int shownAtLatest = -1;
    sink.onLatest = [&] {
        rowsAtLatest = table.rows();
        shownAtLatest = table.rowCount();
    };
    ScanContext context;
    context.table = &table;
    context.sink = &sink;
    QString page = QStringLiteral("<PRE>\n");
    for (int i = 0; i < 5; ++i)
        page += quakeRow(i);
    page += QStringLiteral("</PRE>\n");
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);

    QVERIFY2(PageScanner::scan(Zones::QuakeList, page, context), qPrintable(context.error));

    // The first row is on show when the latest-event step runs; the other four follow in one insertion.
    QCOMPARE(rowsAtLatest, 1);
    QCOMPARE(shownAtLatest, 1);
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 4);
    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(table.rows(), 5);
    QCOMPARE(table.cell(4, 7), QStringLiteral("recenteqs/Quakes/ci4.html"));
    QCOMPARE(table.cell(2, 6), QStringLiteral("2 km NNW of Malibu, CA"));

    // A second page replaces the rows; the table's kept buffers hold nothing of the first.
    QVERIFY2(PageScanner::scan(Zones::QuakeList, QStringLiteral("<PRE>\n") + quakeRow(7) + QStringLiteral("</PRE>\n"),
                               context),
             qPrintable(context.error));
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.rowCells(0), (QStringList{"2.7", "2007/07/18", "14:02:17", "34.1", "-118.2", " 5.0",
                                             "7 km NNW of Malibu, CA", "recenteqs/Quakes/ci7.html"}));
}

void tst_EventTable::rowsOutliveTheirPage_data()
{
    QTest::addColumn<bool>("rawData");
    QTest::newRow("page of its own") << false;
    QTest::newRow("page over the caller's characters") << true;
}

void tst_EventTable::rowsOutliveTheirPage()
{
    QFETCH(bool, rawData);
    EventTable table;
    ScanContext context;
    context.table = &table;
    const QString text = QStringLiteral("<PRE>\n") + quakeRow(3) + quakeRow(4) + QStringLiteral("</PRE>\n");
    std::u16string characters(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    {
        QString page = rawData ? QString::fromRawData(reinterpret_cast<const QChar *>(characters.data()),
                                                      qsizetype(characters.size()))
                               : QString(text);
        QVERIFY2(PageScanner::scan(Zones::QuakeList, page, context), qPrintable(context.error));
        std::fill(characters.begin(), characters.end(), u'x');
        page.fill(u'x');
        // A region page without its heading leaves the rows as they were.
        QVERIFY(PageScanner::scan(Zones::RegionTable, QString(u"<table></table>"_qs), context));
    }
    QCOMPARE(table.rows(), 2);
    QCOMPARE(table.rowCells(1), (QStringList{"2.4", "2007/07/18", "14:02:14", "34.1", "-118.2", " 5.0",
                                             "4 km NNW of Malibu, CA", "recenteqs/Quakes/ci4.html"}));
    table.setCell(0, 6, QStringLiteral("Malibu"));
    QCOMPARE(table.cell(0, 6), QStringLiteral("Malibu"));
    QCOMPARE(table.cell(0, 7), QStringLiteral("recenteqs/Quakes/ci3.html"));
}

void tst_EventTable::recordCopiesHoldTheirTexts()
{
    QString page = QString::fromLatin1("2.5 Malibu"); // characters of its own, changed in place below
    EventFields f(8);
    QVERIFY(f.setView(EventFields::Magnitude, QStringView(page).first(3)));
    QVERIFY(f.setText(EventFields::Place, QStringView(page).sliced(4)));
    QVERIFY(!f.setView(9, page));
    EventFields copied(f);
    EventFields assigned(2);
    assigned = f;
    page.fill(u'x');
    for (const EventFields *r : {&copied, &assigned}) {
        QCOMPARE(r->lastIndex(), 8);
        QCOMPARE(r->value(EventFields::Magnitude), QStringLiteral("2.5"));
        QCOMPARE(r->value(EventFields::Place), QStringLiteral("Malibu"));
    }
    // The original still views the page; its own copy of the place does not.
    QCOMPARE(f.value(EventFields::Magnitude), QStringLiteral("xxx"));
    QCOMPARE(f.value(EventFields::Place), QStringLiteral("Malibu"));
}

void tst_EventTable::cellsAfterChanges_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("replace a cell") << QStringList{"a", "b", "c"} << 1 << "long text" << QStringList{"a", "long text", "c"};
    QTest::newRow("grow a short row") << QStringList{"a"} << 3 << "d" << QStringList{"a", "", "", "d"};
    QTest::newRow("empty a cell") << QStringList{"a", "b"} << 0 << "" << QStringList{"", "b"};
    QTest::newRow("past the columns") << QStringList{"a"} << 8 << "x" << QStringList{"a"};
}

void tst_EventTable::cellsAfterChanges()
{
    QFETCH(QStringList, cells);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    EventTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.setEventColumns(EventTable::ListLayout);
    table.addRow({"first"});
    table.addRow(cells);
    table.addRow({"last", "row"});
    table.setCell(1, column, text);
    // A row copied from the table's own cells.
    const QStringView own[] = {table.cellView(2, 1), table.cellView(2, 0)};
    table.addRow(own, 2);

    QCOMPARE(table.rowCells(1), expected);
    QCOMPARE(table.rowCells(0), QStringList{"first"});
    QCOMPARE(table.rowCells(2), (QStringList{"last", "row"}));
    QCOMPARE(table.rowCells(3), (QStringList{"row", "last"}));
    QCOMPARE(table.data(table.index(1, 0)).toString(), expected.first());
    QCOMPARE(table.cell(1, 20), QString());
}

void tst_EventTable::eventIdsOutsideTheSafeSetAreEncoded_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("link");

    QTest::newRow("safe-set") << "us_7000a-b.c~d" << "us_7000a-b.c~d";
    QTest::newRow("reserved-and-blank") << "smi:org/evid=1 2" << "smi%3Aorg%2Fevid%3D1%202";
    QTest::newRow("latin1-letter") << QString::fromUtf8("\u00e9v1") << "%C3%A9v1";
    QTest::newRow("past-latin1") << QString::fromUtf8("ev\u20ac") << "ev%E2%82%AC";
    QTest::newRow("sixteen-then-reserved") << "abcdefghijklmnop/q" << "abcdefghijklmnop%2Fq";
    QTest::newRow("long-plain") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789-.~z" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789-.~z";
    QTest::newRow("reserved-at-thirty-two") << QString(32, u'a') + "?" << QString(32, u'a') + "%3F";
    QTest::newRow("neighbours-of-the-ranges") << "@[`{/:" << "%40%5B%60%7B%2F%3A";
}

void tst_EventTable::eventIdsOutsideTheSafeSetAreEncoded()
{
    QFETCH(QString, id);
    QFETCH(QString, link);

    // The id first in its line, and last (the page then ends with it, where fewer characters may be read).
    const QString fields = QStringLiteral("2017-12-03T15:13:10Z|40.37|-122.1|7.9|1.9|PLACE");
    const QString names = QStringLiteral("Time|Latitude|Longitude|Depth/km|Magnitude|EventLocationName");
    const QString pages[] = {"#EventID|" + names + "\n" + id + "|" + fields + "\n" + id + "|" + fields,
                             "#" + names + "|EventID\n" + fields + "|" + id + "\n" + fields + "|" + id};
    for (const QString &page : pages) {
        EventTable table;
        FakeEventSink sink;
        ScanContext context;
        context.table = &table;
        context.sink = &sink;
        context.timeZone = QTimeZone::utc();

        QVERIFY(PageScanner::scan(Zones::FdsnText, page, context));

        const QString expected = QStringLiteral("fdsnws/event/1/query?format=text&eventid=") + link;
        QCOMPARE(FakeEventSink::field(sink.strongest, EventFields::Link), (QStringList{expected, expected}));
        QCOMPARE(table.cell(1, 7), expected);
    }
}

void tst_EventTable::insertedRowsTakeTheirPlace_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<QStringList>("firstCells");
    QTest::addColumn<int>("announcedAt");
    QTest::newRow("first") << 0 << false << QStringList{"new", "a", "b", "c"} << 0;
    QTest::newRow("between") << 2 << false << QStringList{"a", "b", "new", "c"} << 2;
    QTest::newRow("past the end") << 9 << false << QStringList{"a", "b", "c", "new"} << 3;
    QTest::newRow("before the start") << -1 << false << QStringList{"new", "a", "b", "c"} << 0;
    // Inside a batch the rows are not yet shown: the row is appended with them.
    QTest::newRow("in a batch") << 0 << true << QStringList{"a", "b", "c", "new"} << 0;
}

void tst_EventTable::insertedRowsTakeTheirPlace()
{
    QFETCH(int, at);
    QFETCH(bool, inBatch);
    QFETCH(QStringList, firstCells);
    QFETCH(int, announcedAt);
    EventTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.setEventColumns(EventTable::ListLayout);
    if (inBatch)
        table.beginBatch();
    for (const char *c : {"a", "b", "c"})
        table.addRow({QString::fromLatin1(c), QStringLiteral("x")});
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    table.insertRow(at, {QStringLiteral("new"), QStringLiteral("y")});
    if (inBatch)
        table.endBatch();
    QStringList first;
    for (int row = 0; row < table.rows(); ++row)
        first << table.cell(row, 0);
    QCOMPARE(first, firstCells);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), announcedAt);
    // The other rows' cells stay theirs.
    const int row = int(first.indexOf(QStringLiteral("new")));
    QCOMPARE(table.cell(row, 1), QStringLiteral("y"));
    QCOMPARE(table.cell(row == 0 ? 1 : 0, 1), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(tst_EventTable)
#include "tst_eventtable.moc"
