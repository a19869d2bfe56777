#pragma once

#include "core/alerts/GeoPoint.h"

#include <QIdentityProxyModel>
#include <functional>
#include <optional>

class EventTable;

// The event table as the lists show it, with one more column at the end: "From home", the distance and
// direction of each event from home ("120 km SW"). Computed as it is shown, never stored; empty without a
// home or for a row without a position.
class FromHomeColumn : public QIdentityProxyModel
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 1300;

    // home: the home position as it stands (read when a cell is shown).
    FromHomeColumn(const EventTable &table, std::function<std::optional<GeoPoint>()> home,
                   QObject *parent = nullptr);

    // The added column's number.
    int fromHomeColumn() const;
    // The home changed: the column is shown anew.
    void homeChanged();

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const EventTable &m_table;
    std::function<std::optional<GeoPoint>()> m_home;
};
