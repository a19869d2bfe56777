#include "core/alerts/NewEvents.h"

#include "core/alerts/EventRow.h"
#include "core/feeds/EventTable.h"

QVector<int> NewEvents::newRows(const QSet<QString> &previous, const QStringList &ids)
{
    QVector<int> rows;
    QSet<QString> thisRefresh;
    for (int row = 0; row < ids.size(); ++row) {
        const QString &id = ids[row];
        if (thisRefresh.contains(id))
            continue;
        thisRefresh.insert(id);
        if (!previous.contains(id))
            rows.append(row);
    }
    return rows;
}

QStringList NewEvents::identities(const EventTable &table, const QUrl &base)
{
    QStringList ids;
    ids.reserve(table.rows());
    for (int row = 0; row < table.rows(); ++row)
        ids.append(EventRow::read(table, row, base).identity());
    return ids;
}

QVector<int> NewEvents::newestOnly(const EventTable &table)
{
    return table.rows() > 0 ? QVector<int>{0} : QVector<int>();
}

QVector<int> NewEvents::update(const QString &zone, const QStringList &ids)
{
    QSet<QString> &previous = m_previous[zone];
    const QVector<int> rows = newRows(previous, ids);
    previous = QSet<QString>(ids.cbegin(), ids.cend());
    return rows;
}

QVector<int> NewEvents::update(const QString &zone, const EventTable &table, const QUrl &base)
{
    return update(zone, identities(table, base));
}
