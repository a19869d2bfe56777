#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/alerts/FromHomeColumn.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

namespace {

void addRow(EventTable &table, const QStringList &cells)
{
    EventFields fields;
    for (int i = 0; i < cells.size(); ++i)
        fields.set(i + 1, cells[i]);
    table.addStandardRow(fields);
}

} // namespace

// The lists' "From home" column: computed from each row's position, the table itself untouched.
class FromHomeColumnTest : public QObject
{
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void tableUntouched();
    void followsTheTableAndHome();
};

void FromHomeColumnTest::cells_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("hasHome");
    QTest::addColumn<QString>("shown");
    const QStringList nearHome{"6.3", "2007/07/18", "14:24:05", "34.0", "-118.3", "10.0", "Near Los Angeles"};
    QTest::newRow("near home") << nearHome << true << "7 km SW";
    QTest::newRow("far east") << QStringList{"6.3", "2007/07/18", "14:24:05", "34.0", "-108.5", "10", "New Mexico"}
                              << true << "900 km E";
    QTest::newRow("no home") << nearHome << false << "";
    QTest::newRow("no position") << QStringList{"2.0", "2007/07/18", "14:24:05", "", "", "", "Somewhere"} << true << "";
    QTest::newRow("position out of range") << QStringList{"2.0", "2007/07/18", "14:24:05", "95", "10", "", "X"}
                                           << true << "";
}

void FromHomeColumnTest::cells()
{
    QFETCH(QStringList, row);
    QFETCH(bool, hasHome);
    QFETCH(QString, shown);
    EventTable table;
    table.setEventColumns(EventTable::ListLayout);
    addRow(table, row);
    FromHomeColumn list(table, [hasHome]() -> std::optional<GeoPoint> {
        if (!hasHome)
            return std::nullopt;
        return GeoPoint{34.05, -118.25};
    });
    const int column = table.columnCount();
    QCOMPARE(list.columnCount(), column + 1);
    QCOMPARE(list.fromHomeColumn(), column);
    QCOMPARE(list.headerData(column, Qt::Horizontal).toString(), QStringLiteral("From home"));
    QCOMPARE(list.data(list.index(0, column)).toString(), shown);
    // The table's own columns as they were.
    for (int c = 0; c < column; ++c) {
        QCOMPARE(list.data(list.index(0, c)).toString(), table.cell(0, c));
        QCOMPARE(list.headerData(c, Qt::Horizontal), table.headerData(c, Qt::Horizontal));
    }
}

void FromHomeColumnTest::tableUntouched()
{
    EventTable table;
    table.setEventColumns(EventTable::ListLayout);
    addRow(table, {"6.3", "2007/07/18", "14:24:05", "34.0", "-118.3", "10.0", "Near Los Angeles"});
    const int columns = table.columnCount();
    const QStringList cells = table.rowCells(0);
    FromHomeColumn list(table, [] { return std::optional<GeoPoint>(GeoPoint{34.05, -118.25}); });
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&list);
    QCOMPARE(sorted.data(sorted.index(0, columns)).toString(), QStringLiteral("7 km SW"));
    // What the stores write comes from the table: no cell and no column was added to it.
    QCOMPARE(table.columnCount(), columns);
    QCOMPARE(table.rowCells(0), cells);
}

void FromHomeColumnTest::followsTheTableAndHome()
{
    EventTable table;
    std::optional<GeoPoint> home = GeoPoint{34.05, -118.25};
    FromHomeColumn list(table, [&home] { return home; });
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&list);
    // A new page: new columns, new rows.
    table.setEventColumns(EventTable::ListLayout);
    addRow(table, {"4.0", "2007/07/18", "14:24:05", "34.05", "-118.25", "10.0", "Home"});
    QCOMPARE(sorted.rowCount(), 1);
    QCOMPARE(sorted.columnCount(), table.columnCount() + 1);
    QCOMPARE(sorted.data(sorted.index(0, table.columnCount())).toString(), QStringLiteral("0 km"));
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    home.reset();
    list.homeChanged();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(sorted.data(sorted.index(0, table.columnCount())).toString(), QString());
}

QTEST_GUILESS_MAIN(FromHomeColumnTest)
#include "tst_fromhomecolumn.moc"
