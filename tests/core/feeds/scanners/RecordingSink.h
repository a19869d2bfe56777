#pragma once

#include "core/alerts/EventSink.h"
#include "core/feeds/EventFields.h"
#include "core/stores/HitSink.h"

#include <QList>
#include <QStringList>

// Records every event the row step hands over (fields 1 to 8) and every hit.
class RecordingSink : public EventSink, public HitSink
{
public:
    void ShowLatestEvent(const EventFields &fields) override { latest << record(fields); }
    void UpdateStrongestEvent(const EventFields &fields) override { strongest << record(fields); }
    void AddHit(const QStringList &fields, bool newHit) override;
    void ResetHitMap() override {}

    static QStringList record(const EventFields &fields);

    QList<QStringList> latest;
    QList<QStringList> strongest;
    QList<QStringList> hits;
    QList<bool> newHits;
};
