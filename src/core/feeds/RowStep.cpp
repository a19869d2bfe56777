#include "core/feeds/RowStep.h"

#include "core/feeds/EventSink.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/ScanContext.h"

void RowStep::standard(const EventFields &fields, QStringView magnitudeType)
{
    m_context.table->addStandardRow(fields, magnitudeType);
    offer(fields);
}

void RowStep::offer(const EventFields &fields)
{
    if (!m_context.sink)
        return;
    if (m_context.table->rows() == 1) {
        // The latest-event step may let the views paint (an alert): they show the first row by then.
        m_context.table->showPendingRows();
        m_context.sink->showLatestEvent(fields);
    }
    m_context.sink->updateStrongestEvent(fields);
}
