#pragma once

#include <QStringView>

class EventFields;
struct ScanContext;

// The row step common to every scanner: append the row, show the first row as the latest event, offer every
// row to the strongest-event record.
class RowStep
{
public:
    explicit RowStep(ScanContext &context) : m_context(context) {}
    // A record of the standard layout, with the magnitude's type when the feed names it ("mb", "Mww").
    void standard(const EventFields &fields, QStringView magnitudeType = {});
    // Hands a standard-layout record to the latest-event (first row only) and strongest-event steps, for a
    // row the caller has already appended.
    void offer(const EventFields &fields);

private:
    ScanContext &m_context;
};
