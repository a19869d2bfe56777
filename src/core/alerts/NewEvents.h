#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class EventTable;

// Which rows of a refresh were not in the previous refresh of the same zone (by EventRow::identity).
class NewEvents
{
public:
    // Rows (feed order) of `ids` whose identity is not in `previous`; a row whose identity an earlier row of
    // the same refresh has is left out.
    static QVector<int> newRows(const QSet<QString> &previous, const QStringList &ids);
    // The identities of every row of the table.
    static QStringList identities(const EventTable &table, const QUrl &base = QUrl());
    // The rows checked when "Alert on every new event" is off: the newest row (row 0) only, new or not.
    static QVector<int> newestOnly(const EventTable &table);

    // The new rows of this refresh of the zone, which then becomes the zone's previous refresh. Every row
    // is new at the zone's first refresh in this run. Call it for refreshes whose page was read to its end
    // only: a page cut short would make the rows it lacks new again next time.
    QVector<int> update(const QString &zone, const QStringList &ids);
    QVector<int> update(const QString &zone, const EventTable &table, const QUrl &base = QUrl());
    bool hasPrevious(const QString &zone) const { return m_previous.contains(zone); }

private:
    QHash<QString, QSet<QString>> m_previous;
};
