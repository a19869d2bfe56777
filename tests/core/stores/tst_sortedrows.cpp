// The lists' column sort: the same order as the text comparison they had before (a sort proxy comparing the
// cells as text, case ignored), rows added to a sorted list at their place, long lists sorted in the
// background, and the type-ahead search.
#include "core/stores/HistoryList.h"
#include "core/stores/SortedRows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList orderOf(const QAbstractItemModel &model, int column)
{
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells << QString::number(model.index(r, 1).data().toInt()) + QLatin1Char(':')
                     + model.index(r, column).data().toString();
    return cells;
}

// Column 0: the cells under test; column 1: the row's number, to tell rows of equal keys apart.
void fill(QStandardItemModel &model, const QStringList &cells, const QList<bool> &missing = {})
{
    for (int r = 0; r < cells.size(); ++r) {
        auto *key = new QStandardItem;
        if (!missing.value(r))
            key->setData(cells[r], Qt::DisplayRole);
        model.appendRow({key, new QStandardItem(QString::number(r))});
    }
}

} // namespace

class TestSortedRows : public QObject
{
    Q_OBJECT
private slots:
    void sameOrderAsTextComparison_data();
    void sameOrderAsTextComparison();
    void cellWithoutValue();
    void addedRowsGoToTheirPlace_data();
    void addedRowsGoToTheirPlace();
    void longListSortsInTheBackground();
    void selectionFollowsTheRow();
    void typeAhead_data();
    void typeAhead();
};

void TestSortedRows::sameOrderAsTextComparison_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("equal keys keep their order") << QStringList{"b", "a", "b", "a", "b"};
    QTest::newRow("empty cells") << QStringList{"", "x", "", "A", ""};
    QTest::newRow("numbers as text") << QStringList{"10", "9", "2.5", "-1", "-10", "+3", "0.5", ".5", "1e3", "09"};
    QTest::newRow("signs and decimals") << QStringList{"-117.2", "-117.25", "34.1", "-0.0", "0", "34.10", "+34.1"};
    QTest::newRow("mixed case") << QStringList{"banning", "Banning", "BANNING", "apple", "Zebra", "zebra", "_x", "[y"};
    QTest::newRow("prefixes") << QStringList{"Ab", "a", "ABC", "abc", "ab", "A"};
    QTest::newRow("dates and times") << QStringList{"2007/07/11", "2007/7/11", "2007/07/01", "06:04:04", "6:04:04"};
    QTest::newRow("accents and other scripts")
        << QStringList{"Ésta", "esta", "éSTA", "Straße", "STRASSE", "Ωmega", "ωmega", "東京", "😀a", "😀A", "\u00b5"};
}

void TestSortedRows::sameOrderAsTextComparison()
{
    QFETCH(QStringList, cells);
    QStandardItemModel model;
    fill(model, cells);
    QSortFilterProxyModel before;
    before.setSortCaseSensitivity(Qt::CaseInsensitive);
    before.setSourceModel(&model);
    SortedRows sorted;
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sorted.setSourceModel(&model);
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
        before.sort(0, order);
        sorted.sort(0, order);
        QCOMPARE(orderOf(sorted, 0), orderOf(before, 0));
    }
    // Back to the rows' own order.
    sorted.sort(-1);
    QCOMPARE(orderOf(sorted, 0), orderOf(model, 0));
}

void TestSortedRows::cellWithoutValue()
{
    QStandardItemModel model;
    fill(model, {"b", "", "a", "c", ""}, {false, true, false, false, true});
    QSortFilterProxyModel before;
    before.setSortCaseSensitivity(Qt::CaseInsensitive);
    before.setSourceModel(&model);
    SortedRows sorted;
    sorted.setSourceModel(&model);
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        before.sort(0, order);
        sorted.sort(0, order);
        QCOMPARE(orderOf(sorted, 0), orderOf(before, 0));
    }
}

void TestSortedRows::addedRowsGoToTheirPlace_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("ascending, one") << int(Qt::AscendingOrder) << QStringList{"b"};
    QTest::newRow("descending, one") << int(Qt::DescendingOrder) << QStringList{"B"};
    QTest::newRow("ascending, first and last") << int(Qt::AscendingOrder) << QStringList{"0", "zz"};
    QTest::newRow("descending, a batch") << int(Qt::DescendingOrder)
                                         << QStringList{"c", "a", "", "B", "d", "b", "a", "e", "f", "g", "h", "i",
                                                        "j", "k", "l", "m", "n", "o", "p"};
}

void TestSortedRows::addedRowsGoToTheirPlace()
{
    QFETCH(int, order);
    QFETCH(QStringList, added);
    QStandardItemModel model;
    fill(model, {"b", "a", "c", "b", "A"});
    QSortFilterProxyModel before;
    before.setSortCaseSensitivity(Qt::CaseInsensitive);
    before.setSourceModel(&model);
    SortedRows sorted;
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sorted.setSourceModel(&model);
    before.sort(0, Qt::SortOrder(order));
    sorted.sort(0, Qt::SortOrder(order));
    for (const QString &cell : added)
        model.appendRow({new QStandardItem(cell), new QStandardItem(QString::number(model.rowCount()))});
    QCOMPARE(orderOf(sorted, 0), orderOf(before, 0));
    // A whole batch of rows at once.
    QList<QStandardItem *> batch;
    model.insertRows(model.rowCount(), int(added.size()));
    for (int k = 0; k < added.size(); ++k) {
        const int r = model.rowCount() - int(added.size()) + k;
        model.setItem(r, 0, new QStandardItem(added[k]));
        model.setItem(r, 1, new QStandardItem(QString::number(r)));
    }
    QCOMPARE(orderOf(sorted, 0), orderOf(before, 0));
}

void TestSortedRows::longListSortsInTheBackground()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const int lines = SortedRows::kSortAtOnceRows * 2;
    for (int i = 0; i < lines; ++i)
        file.write(QStringLiteral("%1.%2,2007/07/11,06:04:04,34.1,-117.2,5.0,%3 km N of Banning,x,y\r\n")
                       .arg((i * 7919) % 9).arg(i % 10).arg((i * 31) % 977).toUtf8());
    file.close();
    HistoryList list;
    QVERIFY(list.loadFile(path));
    QSortFilterProxyModel before;
    before.setSortCaseSensitivity(Qt::CaseInsensitive);
    before.setSourceModel(&list);
    SortedRows sorted;
    sorted.setSourceModel(&list);
    QSignalSpy shown(&sorted, &SortedRows::sortShown);
    for (int column : {0, 6}) {
        before.sort(column, Qt::DescendingOrder);
        sorted.sort(column, Qt::DescendingOrder);
        QVERIFY(sorted.sorting());
        QVERIFY(shown.wait(30000));
        QVERIFY(!sorted.sorting());
        for (int r = 0; r < lines; r += 97)
            QCOMPARE(sorted.mapToSource(sorted.index(r, 0)).row(), before.mapToSource(before.index(r, 0)).row());
    }
    // Back to the rows' own order while a sort is under way: that sort is dropped.
    sorted.sort(6, Qt::AscendingOrder);
    QVERIFY(sorted.sorting());
    sorted.sort(-1);
    before.sort(-1);
    QVERIFY(!sorted.sorting());
    QCOMPARE(sorted.mapToSource(sorted.index(5, 0)).row(), 5);
    // A row added while it sorts is shown at once and sorted with the rest.
    sorted.sort(0, Qt::AscendingOrder);
    before.sort(0, Qt::AscendingOrder);
    list.appendCells({QStringLiteral("0"), QStringLiteral("2007/07/12")});
    QCOMPARE(sorted.rowCount(), lines + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!sorted.sorting(), 30000);
    QCOMPARE(sorted.index(0, 1).data().toString(), QStringLiteral("2007/07/12"));
    QCOMPARE(sorted.mapToSource(sorted.index(lines, 0)).row(), before.mapToSource(before.index(lines, 0)).row());
}

void TestSortedRows::selectionFollowsTheRow()
{
    QStandardItemModel model;
    fill(model, {"c", "a", "b"});
    SortedRows sorted;
    sorted.setSourceModel(&model);
    const QPersistentModelIndex chosen = sorted.index(0, 0); // "c"
    sorted.sort(0, Qt::AscendingOrder);
    QCOMPARE(chosen.row(), 2);
    QCOMPARE(chosen.data().toString(), QStringLiteral("c"));
    sorted.sort(0, Qt::DescendingOrder);
    QCOMPARE(chosen.row(), 0);
}

void TestSortedRows::typeAhead_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("flags");
    QTest::newRow("unsorted, from the top") << -1 << 0 << "ban" << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("unsorted, after the first hit") << -1 << 2 << "BAN" << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("unsorted, wraps") << -1 << 5 << "b" << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("unsorted, no wrap") << -1 << 5 << "b" << int(Qt::MatchStartsWith);
    QTest::newRow("sorted by it") << 0 << 1 << "a" << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("sorted by another") << 1 << 0 << "c" << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("no such start") << -1 << 0 << "q" << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("longer than the cell") << -1 << 0 << "apples" << int(Qt::MatchStartsWith | Qt::MatchWrap);
}

void TestSortedRows::typeAhead()
{
    QFETCH(int, sortColumn);
    QFETCH(int, startRow);
    QFETCH(QString, typed);
    QFETCH(int, flags);
    QStandardItemModel model;
    fill(model, {"Cabazon", "apple", "Banning", "b", "Apples", "ban", "cab", ""});
    SortedRows sorted;
    sorted.setSourceModel(&model);
    QSortFilterProxyModel before;
    before.setSortCaseSensitivity(Qt::CaseInsensitive);
    before.setSourceModel(&model);
    sorted.sort(sortColumn, Qt::DescendingOrder);
    before.sort(sortColumn, Qt::DescendingOrder);
    const auto f = Qt::MatchFlags(flags);
    for (int pass = 0; pass < 2; ++pass) { // the second answer comes from the index the first one built
        const QModelIndexList hits = sorted.match(sorted.index(startRow, 0), Qt::DisplayRole, typed, 1, f);
        const QModelIndexList expected = before.match(before.index(startRow, 0), Qt::DisplayRole, typed, 1, f);
        QCOMPARE(hits.size(), expected.size());
        if (!hits.isEmpty())
            QCOMPARE(hits[0].row(), expected[0].row());
    }
}

QTEST_GUILESS_MAIN(TestSortedRows)
#include "tst_sortedrows.moc"
