// Every cell is cut to the longest text a cell keeps (1,000 characters) wherever it enters: a scanned page's
// field, a row added from texts, a cell replaced later; and what the row step hands on is the cut text too.

#include "FakeEventSink.h"
#include "core/feeds/CellText.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"

#include <QTest>

namespace {

QString quakePage(const QString &place)
{
    return QStringLiteral("<PRE>\n 2.1  <A HREF=\"/recenteqs/Quakes/ci1.html\">2007/07/18 14:02:11 34.1 -118.2  5.0</A> ")
           + place + QStringLiteral("\n</PRE>\n");
}

const QString kPair = QStringLiteral("\U0001F30B"); // one character, two UTF-16 units

} // namespace

class tst_LongCells : public QObject
{
    Q_OBJECT
private slots:
    void cellsAreCut_data();
    void cellsAreCut();
};

void tst_LongCells::cellsAreCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept");

    QTest::newRow("5 characters") << QString(5, u'p') << 5;
    QTest::newRow("999 characters") << QString(999, u'p') << 999;
    QTest::newRow("1000 characters") << QString(1000, u'p') << 1000;
    QTest::newRow("1001 characters") << QString(1001, u'p') << 1000;
    QTest::newRow("5 MB of characters") << QString(5 * 1024 * 1024, u'p') << 1000;
    QTest::newRow("a surrogate pair across the cut stays whole, out")
        << QString(999, u'p') + kPair + QString(10, u'q') << 999;
    QTest::newRow("a surrogate pair that ends at the cut stays in")
        << QString(998, u'p') + kPair + QString(10, u'q') << 1000;
}

void tst_LongCells::cellsAreCut()
{
    QFETCH(QString, text);
    QFETCH(int, kept);
    const QString cut = text.left(kept);
    QCOMPARE(CellText::kMaxChars, 1000);

    // A field of a scanned page, in the table and in what the row step hands on.
    EventTable table;
    FakeEventSink sink;
    ScanContext context;
    context.table = &table;
    context.sink = &sink;
    QVERIFY2(PageScanner::scan(Zones::QuakeList, quakePage(text), context), qPrintable(context.error));
    QCOMPARE(table.rows(), 1);
    QCOMPARE(table.cell(0, 6), cut);
    QCOMPARE(FakeEventSink::field(sink.latest, EventFields::Place), QStringList{cut});
    QCOMPARE(FakeEventSink::field(sink.strongest, EventFields::Place), QStringList{cut});

    // A record's fields, set as views of a text or as texts of their own, and in the record's copy.
    EventFields fields(8);
    fields.setView(EventFields::Place, text);
    fields.setText(EventFields::Link, text);
    QCOMPARE(fields.value(EventFields::Place), cut);
    QCOMPARE(fields.value(EventFields::Link), cut);
    QCOMPARE(EventFields(fields).value(EventFields::Link), cut);

    // Rows added from texts and cells replaced later.
    table.clearRows();
    table.addRow({QStringLiteral("2.0"), text});
    QCOMPARE(table.cell(0, 1), cut);
    table.setCell(0, 6, text);
    QCOMPARE(table.cell(0, 6), cut);
    QCOMPARE(table.data(table.index(0, 6)).toString(), cut);
}

QTEST_GUILESS_MAIN(tst_LongCells)
#include "tst_longcells.moc"
