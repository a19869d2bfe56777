#include "StoreRows.h"

#include "core/feeds/EventTable.h"
#include "ProgramParts.h"

void StoreRows::fill(ProgramParts &m, const QList<QStringList> &rows)
{
    m.eventTable().setEventColumns(EventTable::ListLayout);
    for (const QStringList &row : rows)
        m.eventTable().addRow(row);
}

QByteArray StoreRows::fileOf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
