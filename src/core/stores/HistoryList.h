#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QByteArray>
#include <QStringList>
#include <vector>

// The main window's history list: nine fixed columns, one row per stored record read at the first
// refresh of a run, then one row per refresh. Rows are kept as their UTF-8 bytes in one buffer and split
// when shown, so that a history of millions of lines loads quickly and stays near the file's size.
class LineIndex;

class HistoryList : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 9;
    // A line with more fields than this ends the load (after its row for 10 or 11 fields).
    static constexpr int kMaxFields = 11;

    explicit HistoryList(QObject *parent = nullptr);

    // Reads a history file whole: one row per line, split at commas, each field cut to the longest text a
    // cell keeps; ends at the first line of 10 or more fields (a line of 12 or more adds no row). False when
    // the file could not be read; the rows read so far stay.
    bool loadFile(const QString &path);
    // The same from the lines of a file's index (as the file held them when it was last synced): the rows
    // share the index's buffer.
    void loadLines(const LineIndex &lines);
    // Adds a row of cells (at most the first nine are kept).
    void appendCells(const QStringList &cells);
    void clear();

    int rows() const { return int(m_rows.size()); }
    // Bytes held for the rows (for measuring).
    qsizetype memoryUse() const
    {
        return m_bytes.capacity() + m_shared.capacity() + qsizetype(m_rows.capacity() * sizeof(Row));
    }
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        qsizetype start;
        int length;
        char separator; // ',' for a line of the file, '\0' for copied cells
        bool shared;    // in m_shared, else in m_bytes
    };
    // Appends one file line's row when the field rules allow it; false when the load ends there. A line at
    // sharedStart of m_shared is not copied (-1: copied into m_bytes).
    bool addLine(QByteArrayView line, qsizetype sharedStart, std::vector<Row> &rows);
    // Adds the rows of the lines (each a view and its place in m_shared, or -1) as the file rules say, and
    // gives their number.
    template<typename Lines>
    qsizetype addLines(qsizetype count, Lines lineAt);

    QByteArray m_shared;
    QByteArray m_bytes;
    std::vector<Row> m_rows;
};
