#pragma once

#include "core/feeds/EventSink.h"

#include <QList>
#include <QStringList>

#include <functional>

// Records every event the row step hands over, as the row's cells (fields 1 to 8).
class FakeEventSink : public EventSink
{
public:
    void showLatestEvent(const EventFields &fields) override;
    void updateStrongestEvent(const EventFields &fields) override { strongest << cells(fields); }

    static QStringList cells(const EventFields &fields);
    // One field (an EventFields number) of each record.
    static QStringList field(const QList<QStringList> &records, int number);

    QList<QStringList> latest;
    QList<QStringList> strongest;
    // Run as the latest event is shown, for a test that looks at its surroundings at that moment.
    std::function<void()> onLatest;
};
