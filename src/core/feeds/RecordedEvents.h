#pragma once

#include "core/feeds/EventSink.h"
#include "core/feeds/HitSink.h"

#include <QString>
#include <QStringList>
#include <vector>

// What a scan apart from the windows said to the event sink and the hit map, kept in order with copies of the
// fields, and said again later to the real ones.
class RecordedEvents : public EventSink, public HitSink
{
public:
    void showLatestEvent(const EventFields &fields) override;
    void updateStrongestEvent(const EventFields &fields) override;
    void addHit(const QStringList &fields, bool newHit) override;
    void resetHitMap() override;

    // Every call, in its order.
    void replay(EventSink &sink, HitSink &hits) const;
    qsizetype size() const { return qsizetype(m_calls.size()); }
    void clear();

private:
    enum class Kind : unsigned char { Latest, Strongest, Hit, ResetHits };
    struct Span
    {
        qsizetype start;
        qsizetype size;
    };
    struct Call
    {
        Kind kind;
        bool newHit;
        // The record's capacity, and its fields 1..fieldCount (the rest empty) from m_fields[firstField].
        int lastIndex;
        int fieldCount;
        qsizetype firstField;
    };
    void addRecord(Kind kind, const EventFields &fields);

    // The fields' characters back to back: one buffer for a page's thousands of rows.
    QString m_text;
    std::vector<Span> m_fields;
    std::vector<Call> m_calls;
    std::vector<QStringList> m_hits;
};
