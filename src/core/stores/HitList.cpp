#include "core/stores/HitList.h"

HitList::HitList(QObject *parent) : QAbstractTableModel(parent) {}

void HitList::append(Row row)
{
    const int at = rows();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void HitList::append(std::vector<Row> &&more)
{
    if (more.empty())
        return;
    const int at = rows();
    beginInsertRows(QModelIndex(), at, at + int(more.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    endInsertRows();
}

void HitList::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int HitList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int HitList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HitList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Row &r = m_rows[std::size_t(index.row())];
    switch (index.column()) {
    case Place:
        return r.text;
    case Magnitude:
        return r.magnitude;
    case Date:
        return r.date;
    case Time:
        return r.time;
    default:
        return {};
    }
}

Qt::ItemFlags HitList::flags(const QModelIndex &index) const
{
    // No label editing.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
