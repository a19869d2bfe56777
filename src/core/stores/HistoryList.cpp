#include "core/stores/HistoryList.h"

#include "core/feeds/CellText.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

const char *const kCaptions[HistoryList::kColumns] = {
    "Magnitude", "Date", "Time", "Latitude", "Longitude", "Depth (km)", "Distance", "State", "Source",
};

QByteArrayView field(QByteArrayView text, char separator, int column)
{
    qsizetype from = 0;
    for (int k = 0; k < column; ++k) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0)
            return {};
        from = at + 1;
    }
    const qsizetype end = text.indexOf(separator, from);
    return text.sliced(from, (end < 0 ? text.size() : end) - from);
}

// The line with each field cut to the longest text a cell keeps, as the list keeps it.
QByteArray cutFields(QByteArrayView line)
{
    QByteArray cut;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = line.indexOf(',', from);
        cut += CellText::cutUtf8(line.sliced(from, (at < 0 ? line.size() : at) - from));
        if (at < 0)
            return cut;
        cut += ',';
        from = at + 1;
    }
}

} // namespace

HistoryList::HistoryList(QObject *parent) : QAbstractTableModel(parent) {}

bool HistoryList::addLine(QByteArrayView line, std::vector<Row> &rows)
{
    const auto commas = std::count(line.begin(), line.end(), ',');
    const qsizetype fields = commas + 1;
    if (fields > kMaxFields)
        return false;
    qsizetype length = line.size();
    if (fields > kColumns) {
        // Only nine columns: the row keeps its first nine fields and the load ends after it.
        qsizetype at = -1;
        for (int k = 0; k < kColumns; ++k)
            at = line.indexOf(',', at + 1);
        length = at;
    }
    rows.push_back(Row{m_bytes.size(), length, ','});
    m_bytes.append(line.data(), length);
    return fields <= kColumns;
}

bool HistoryList::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();

    std::vector<Row> rows;
    m_bytes.reserve(m_bytes.size() + all.size());
    const char *data = all.constData();
    const qsizetype size = all.size();
    qsizetype from = 0;
    QByteArray cut;
    while (from < size) {
        const char *nl = static_cast<const char *>(memchr(data + from, '\n', size_t(size - from)));
        const qsizetype end = nl ? nl - data : size;
        QByteArrayView line(data + from, end - from);
        if (line.endsWith('\r'))
            line.chop(1);
        // A line this short holds no field longer than a cell keeps.
        if (line.size() > CellText::kMaxChars) {
            cut = cutFields(line);
            line = cut;
        }
        if (!addLine(line, rows))
            break;
        from = end + 1;
    }
    if (!rows.empty()) {
        const int first = int(m_rows.size());
        beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
        endInsertRows();
    }
    m_bytes.squeeze();
    return true;
}

void HistoryList::appendCells(const QStringList &cells)
{
    QByteArray joined;
    const int n = std::min<int>(int(cells.size()), kColumns);
    for (int k = 0; k < n; ++k) {
        if (k)
            joined += '\0';
        joined += cells[k].toUtf8();
    }
    const int row = rows();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(Row{m_bytes.size(), joined.size(), '\0'});
    m_bytes += joined;
    endInsertRows();
}

void HistoryList::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    m_bytes.clear();
    endResetModel();
}

QString HistoryList::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= kColumns)
        return QString();
    const Row &r = m_rows[std::size_t(row)];
    return QString::fromUtf8(field(QByteArrayView(m_bytes.constData() + r.start, r.length), r.separator, column));
}

int HistoryList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int HistoryList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant HistoryList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant HistoryList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return QString::fromLatin1(kCaptions[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags HistoryList::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
