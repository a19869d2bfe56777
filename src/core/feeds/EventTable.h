#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <vector>

class EventFields;

// The event table: one row of texts per event of the last page, row 0 the latest event.
// Column 0 is the row's text, column k its sub-item k. A page brings thousands of rows, so a cell is a span: of
// the page itself when the cell was cut from it (the table keeps the page), else of one text that holds the
// other cells back to back; a cell becomes a QString only when read. No cell is longer than CellText keeps:
// records come cut (EventFields), and every other text is cut as it enters.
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
    void setEventColumns(int layout);
    int layout() const { return m_layout; }
    // Sets one column's width later (the region table resizes its columns after its rows).
    void setColumnWidth(int column, int widthTwips);
    const QVector<Column> &columns() const { return m_columns; }

    // Appends a row from a record: standard layout (text = field 1, sub-item k = field k + 1, k = 1..7)
    // or the region table's (text = field 2, then fields 1, 3, 4). A magnitude type becomes the row's cell 8,
    // past the columns: the lists show it as the magnitude's tooltip, and the stored files, which hold the
    // columns, stay as they were.
    void addStandardRow(const EventFields &fields, QStringView magnitudeType = {});
    void addRegionRow(const EventFields &fields);
    void addRow(const QStringList &cells);
    // Appends a row of count cells (copied).
    void addRow(const QStringView *cells, int count);
    void clearRows();
    // Puts a row of cells (copied) before row `at` (past the end: appended); inside a batch it is appended.
    void insertRow(int at, const QStringList &cells);
    // The rows of a table filled apart (a page scanned off the GUI thread): this table takes its layout and rows
    // as a reset to that layout and one insertion; from is left empty, holding this table's old buffers.
    void takeRows(EventTable &from);
    // The page being scanned: cells that are views into it are kept as spans of it, not copied, and the table
    // keeps the page while rows show it. Offer an empty text when the scan ends. Cells of a page over characters
    // the caller owns (fromRawData) are copied.
    void offerPage(const QString &page);
    // Rows added between beginBatch() and endBatch() reach the views as one insertion at endBatch() (or at
    // showPendingRows()); rows() and cell() see them at once. Batches nest.
    void beginBatch();
    void endBatch();
    // Announces the rows added so far in a batch, which goes on.
    void showPendingRows();
    // Replaces one cell of a row (the event-page read fills in a row's position); cells before it that the
    // row lacks become empty. Nothing happens outside the rows and columns.
    void setCell(int row, int column, const QString &text);

    int rows() const { return int(m_rows.size()); }
    // The magnitude type of a row of the list layout, empty when its feed names none.
    QString magnitudeType(int row) const;
    // Text (column 0) or sub-item of a row; empty when the row has no such cell.
    QString cell(int row, int column) const;
    // The same as a view, valid until the table changes.
    QStringView cellView(int row, int column) const;
    // The cells the row holds (it may hold fewer than there are columns).
    int cellCount(int row) const;
    QStringList rowCells(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A cell of the row's page, or (start below 0) of the table's own text at ownStart(start).
    // Trivial, so that a row's spans are built without first being cleared.
    struct Span
    {
        qsizetype start;
        qsizetype size;
    };
    struct Row
    {
        qsizetype firstCell = 0; // index into m_cells
        int cellCount = 0;
        int page = 0; // m_pages[page - 1], 0 for none
    };
    // Maps an offset in m_text to a span's start and back.
    static constexpr qsizetype ownStart(qsizetype at) { return -1 - at; }

    void removeAllRows();
    Span store(QStringView text);
    // Room for n more characters of own text past m_textSize; the text may move.
    void growText(qsizetype n);
    // Whether text lies in the row's page (or, for a row without one yet, in a kept or the offered page, which
    // becomes the row's page and the current one).
    bool inPage(QStringView text, int &rowPage);
    void updateOnePage();

    QVector<Column> m_columns;
    // Characters of the cells not in a page, the first m_textSize of it used (it grows in steps, not by
    // row); a replaced cell's old characters stay unused until the rows are removed.
    std::vector<char16_t> m_text;
    qsizetype m_textSize = 0;
    // Pages that rows hold spans of, and the page of the scan under way.
    QVector<QString> m_pages;
    QString m_offered;
    // The page the last row's cells were found in, as addresses, and its number (see Row::page).
    quintptr m_pageBegin = 0;
    quintptr m_pageEnd = 0;
    int m_pageSource = 0;
    // The current page is the only one kept or offered.
    bool m_onePage = false;
    std::vector<Span> m_cells;
    std::vector<Row> m_rows;
    // Rows the views have been told of: all of them outside a batch.
    int m_shownRows = 0;
    int m_batchDepth = 0;
    int m_layout = ListLayout;
};
