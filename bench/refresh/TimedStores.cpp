#include "TimedStores.h"

TimedStores::TimedStores(HistoryService &history, EventLogService &log, RefreshStages &stages)
    : m_history(history), m_log(log), m_stages(stages)
{
}

bool TimedStores::appendHistory()
{
    bool appended = false;
    m_stages.time(RefreshStages::AppendHistory, [&] { appended = m_history.appendHistory(); });
    return appended;
}

void TimedStores::updateHistoryList()
{
    m_stages.time(RefreshStages::UpdateHistoryList, [&] { m_history.updateHistoryList(); });
}

void TimedStores::appendEventLog()
{
    m_stages.time(RefreshStages::AppendEventLog, [&] { m_log.appendEventLog(); });
}
