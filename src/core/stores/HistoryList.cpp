#include "core/stores/HistoryList.h"

#include "core/feeds/CellText.h"
#include "core/stores/LineIndex.h"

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

bool HistoryList::addLine(QByteArrayView line, qsizetype sharedStart, std::vector<Row> &rows)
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
    if (sharedStart >= 0) {
        rows.push_back(Row{sharedStart, int(length), ',', true});
    } else {
        rows.push_back(Row{m_bytes.size(), int(length), ',', false});
        m_bytes.append(line.data(), length);
    }
    return fields <= kColumns;
}

template<typename Lines>
qsizetype HistoryList::addLines(qsizetype count, Lines lineAt)
{
    std::vector<Row> rows;
    rows.reserve(std::size_t(count));
    QByteArray cut;
    for (qsizetype i = 0; i < count; ++i) {
        qsizetype sharedStart = -1;
        QByteArrayView line = lineAt(i, sharedStart);
        // A line this short holds no field longer than a cell keeps.
        if (line.size() > CellText::kMaxChars) {
            cut = cutFields(line);
            line = cut;
            sharedStart = -1;
        }
        if (!addLine(line, sharedStart, rows))
            break;
    }
    if (!rows.empty()) {
        const int first = int(m_rows.size());
        beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
        endInsertRows();
    }
    m_bytes.squeeze();
    return qsizetype(rows.size());
}

bool HistoryList::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();

    // The rows point into the bytes as read, unless earlier rows already do into others.
    const bool share = m_shared.isEmpty();
    if (share)
        m_shared = std::move(all);
    const QByteArray &text = share ? m_shared : all;
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype from = 0;
    while (from < size) {
        const char *nl = static_cast<const char *>(memchr(data + from, '\n', size_t(size - from)));
        const qsizetype end = nl ? nl - data : size;
        qsizetype length = end - from;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        lines.emplace_back(from, length);
        from = end + 1;
    }
    const qsizetype added = addLines(qsizetype(lines.size()), [&](qsizetype i, qsizetype &sharedStart) {
        sharedStart = share ? lines[std::size_t(i)].first : -1;
        return QByteArrayView(data + lines[std::size_t(i)].first, lines[std::size_t(i)].second);
    });
    if (share && added == 0)
        m_shared = QByteArray();
    return true;
}

void HistoryList::loadLines(const LineIndex &index)
{
    // The index's buffer is taken when no rows point into another; lines added after its seal are copied.
    const bool share = m_shared.isEmpty();
    if (share)
        m_shared = index.sealedBytes();
    const qsizetype added = addLines(index.size(), [&](qsizetype i, qsizetype &sharedStart) {
        sharedStart = share ? index.sealedStart(i) : -1;
        return index.line(std::size_t(i));
    });
    if (share && added == 0)
        m_shared = QByteArray();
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
    m_rows.push_back(Row{m_bytes.size(), int(joined.size()), '\0', false});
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
    m_shared.clear();
    endResetModel();
}

QString HistoryList::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= kColumns)
        return QString();
    const Row &r = m_rows[std::size_t(row)];
    const char *bytes = r.shared ? m_shared.constData() : m_bytes.constData();
    return QString::fromUtf8(field(QByteArrayView(bytes + r.start, r.length), r.separator, column));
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
