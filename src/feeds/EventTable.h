#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class EventFields;

// The event table: one row of texts per event of the last page, row 0 the latest event.
// Column 0 is the row's text, column k its sub-item k.
class EventTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Layout { RegionLayout = 0, StartLayout = 1, ListLayout = 2 };
    // Widths are in twips; DefaultWidth means the view's default column width.
    static constexpr int DefaultWidth = -1;
    struct Column
    {
        QString caption;
        int widthTwips = DefaultWidth;
    };
    // Role under which a column's width in twips is served by headerData().
    static constexpr int WidthTwipsRole = Qt::UserRole + 1;

    explicit EventTable(QObject *parent = nullptr);

    // Removes every row and column and lays out the columns of the given layout.
    void SetEventColumns(int layout);
    int layout() const { return m_layout; }
    // Sets one column's width later (the region table resizes its columns after its rows).
    void setColumnWidth(int column, int widthTwips);
    const QVector<Column> &columns() const { return m_columns; }

    // Appends a row from a record: standard layout (text = field 1, sub-item k = field k + 1, k = 1..7)
    // or the region table's (text = field 2, then fields 1, 3, 4).
    void addStandardRow(const EventFields &fields);
    void addRegionRow(const EventFields &fields);
    void addRow(const QStringList &cells);
    void clearRows();
    // Replaces one cell of a row (the event-page read fills in a row's position); cells before it that the
    // row lacks become empty. Nothing happens outside the rows and columns.
    void setCell(int row, int column, const QString &text);

    int rows() const { return int(m_rows.size()); }
    // Text (column 0) or sub-item of a row; empty when the row has no such cell.
    QString cell(int row, int column) const;
    const QStringList &rowCells(int row) const { return m_rows[row]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<Column> m_columns;
    QVector<QStringList> m_rows;
    int m_layout = ListLayout;
};
