#include "FakeEventSink.h"

#include "core/feeds/EventFields.h"

void FakeEventSink::showLatestEvent(const EventFields &fields)
{
    latest << cells(fields);
    if (onLatest)
        onLatest();
}

QStringList FakeEventSink::cells(const EventFields &fields)
{
    QStringList r;
    for (int k = 1; k <= 8; ++k)
        r << fields.value(k);
    return r;
}

QStringList FakeEventSink::field(const QList<QStringList> &records, int number)
{
    QStringList r;
    for (const QStringList &record : records)
        r << record.value(number - 1);
    return r;
}
