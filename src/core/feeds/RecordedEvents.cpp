#include "core/feeds/RecordedEvents.h"

#include "core/feeds/EventFields.h"

#include <optional>

void RecordedEvents::showLatestEvent(const EventFields &fields)
{
    addRecord(Kind::Latest, fields);
}

void RecordedEvents::updateStrongestEvent(const EventFields &fields)
{
    addRecord(Kind::Strongest, fields);
}

void RecordedEvents::addRecord(Kind kind, const EventFields &fields)
{
    int count = fields.lastIndex();
    while (count > 0 && fields.view(count).isEmpty())
        --count;
    m_calls.push_back(Call{kind, false, fields.lastIndex(), count, qsizetype(m_fields.size())});
    for (int k = 1; k <= count; ++k) {
        const QStringView text = fields.view(k);
        m_fields.push_back(Span{m_text.size(), text.size()});
        m_text.append(text);
    }
}

void RecordedEvents::addHit(const QStringList &fields, bool newHit)
{
    m_calls.push_back(Call{Kind::Hit, newHit, 0, 0, qsizetype(m_hits.size())});
    m_hits.push_back(fields);
}

void RecordedEvents::resetHitMap()
{
    m_calls.push_back(Call{Kind::ResetHits, false, 0, 0, 0});
}

void RecordedEvents::replay(EventSink &sink, HitSink &hits) const
{
    // One record for every call of the same capacity: its fields are views of the kept characters.
    std::optional<EventFields> fields;
    const QStringView text(m_text);
    for (const Call &call : m_calls) {
        switch (call.kind) {
        case Kind::Latest:
        case Kind::Strongest:
            if (!fields || fields->lastIndex() != call.lastIndex)
                fields.emplace(call.lastIndex);
            for (int k = 1; k <= call.lastIndex; ++k) {
                const Span *span = k <= call.fieldCount ? &m_fields[size_t(call.firstField + k - 1)] : nullptr;
                fields->setView(k, span ? text.sliced(span->start, span->size) : QStringView());
            }
            if (call.kind == Kind::Latest)
                sink.showLatestEvent(*fields);
            else
                sink.updateStrongestEvent(*fields);
            break;
        case Kind::Hit:
            hits.addHit(m_hits[size_t(call.firstField)], call.newHit);
            break;
        case Kind::ResetHits:
            hits.resetHitMap();
            break;
        }
    }
}

void RecordedEvents::clear()
{
    m_text.clear();
    m_fields.clear();
    m_calls.clear();
    m_hits.clear();
}
