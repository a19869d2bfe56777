#include "core/alerts/FromHomeColumn.h"

#include "core/alerts/EventRow.h"
#include "core/alerts/GeoDistance.h"
#include "core/feeds/EventTable.h"

FromHomeColumn::FromHomeColumn(const EventTable &table, std::function<std::optional<GeoPoint>()> home,
                               QObject *parent)
    : QIdentityProxyModel(parent), m_table(table), m_home(std::move(home))
{
    setSourceModel(const_cast<EventTable *>(&table));
}

int FromHomeColumn::fromHomeColumn() const
{
    return m_table.columnCount();
}

void FromHomeColumn::homeChanged()
{
    const int column = fromHomeColumn();
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

int FromHomeColumn::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.columnCount() + 1;
}

QModelIndex FromHomeColumn::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    if (column == fromHomeColumn())
        return createIndex(row, column);
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex FromHomeColumn::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex FromHomeColumn::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

QModelIndex FromHomeColumn::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.column() >= m_table.columnCount())
        return QModelIndex();
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant FromHomeColumn::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != fromHomeColumn())
        return QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole)
        return QVariant();
    const std::optional<GeoPoint> home = m_home ? m_home() : std::nullopt;
    if (!home)
        return QString();
    const std::optional<GeoPoint> at = EventRow::read(m_table, index.row()).position();
    return at ? GeoDistance::text(*home, *at) : QString();
}

QVariant FromHomeColumn::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != fromHomeColumn())
        return QIdentityProxyModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QStringLiteral("From home");
    if (role == EventTable::WidthTwipsRole)
        return kWidthTwips;
    return QVariant();
}

Qt::ItemFlags FromHomeColumn::flags(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == fromHomeColumn())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QIdentityProxyModel::flags(index);
}
