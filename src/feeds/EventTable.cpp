#include "feeds/EventTable.h"

#include "feeds/EventFields.h"

namespace {

QVector<EventTable::Column> layoutColumns(int layout)
{
    using C = EventTable::Column;
    const int d = EventTable::DefaultWidth;
    switch (layout) {
    case EventTable::RegionLayout:
        return {C{QStringLiteral("Magnitude"), 1000}, C{QStringLiteral("Time and Date"), d},
                C{QStringLiteral("Where?"), 1000},    C{QStringLiteral("Map"), 1000},
                C{QStringLiteral("Lat"), 1000},       C{QStringLiteral("Lon"), 1000},
                C{QStringLiteral("Depth"), d}};
    case EventTable::StartLayout:
        return {C{QStringLiteral("Magnitude"), 1000}, C{QStringLiteral("Date"), d},
                C{QStringLiteral("Time"), 1000},      C{QStringLiteral("Latitude"), 1000},
                C{QStringLiteral("Longitude"), 1000}, C{QStringLiteral("Depth (km)"), 1000},
                C{QStringLiteral("Distance"), d},     C{QStringLiteral("Unit"), d},
                C{QStringLiteral("Distance"), d},     C{QStringLiteral("Unit"), d},
                C{QStringLiteral("Direction"), d},    C{QStringLiteral("Where?"), 5400},
                C{QString(), 1}};
    default:
        return {C{QStringLiteral("Magnitude"), 1000}, C{QStringLiteral("Date"), d},
                C{QStringLiteral("Time"), 1000},      C{QStringLiteral("Latitude"), 1000},
                C{QStringLiteral("Longitude"), 1000}, C{QStringLiteral("Depth (km)"), 1000},
                C{QStringLiteral("Where?"), 5400},    C{QString(), 1}};
    }
}

} // namespace

EventTable::EventTable(QObject *parent) : QAbstractTableModel(parent)
{
    m_columns = layoutColumns(ListLayout);
}

void EventTable::SetEventColumns(int layout)
{
    beginResetModel();
    m_rows.clear();
    m_layout = layout;
    m_columns = layoutColumns(layout);
    endResetModel();
}

void EventTable::setColumnWidth(int column, int widthTwips)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].widthTwips = widthTwips;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void EventTable::addStandardRow(const EventFields &fields)
{
    QStringList cells;
    cells.reserve(8);
    for (int k = 1; k <= 8; ++k)
        cells << fields.value(k);
    addRow(cells);
}

void EventTable::addRegionRow(const EventFields &fields)
{
    addRow({fields.value(2), fields.value(1), fields.value(3), fields.value(4)});
}

void EventTable::addRow(const QStringList &cells)
{
    const int row = rows();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(cells);
    endInsertRows();
}

void EventTable::clearRows()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void EventTable::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    QStringList &cells = m_rows[row];
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

QString EventTable::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const QStringList &cells = m_rows[row];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

int EventTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int EventTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EventTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant EventTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == WidthTwipsRole)
        return m_columns[section].widthTwips;
    return {};
}
