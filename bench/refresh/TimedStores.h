#pragma once

#include "RefreshStages.h"

#include "core/stores/EventLogService.h"
#include "core/stores/HistoryService.h"

// The history and the log as the refresh cycle sees them, each call timed into the stages.
class TimedStores : public HistoryService, public EventLogService
{
public:
    TimedStores(HistoryService &history, EventLogService &log, RefreshStages &stages);
    bool appendHistory() override;
    void updateHistoryList() override;
    void appendEventLog() override;
    void updateShowLogLink() override { m_log.updateShowLogLink(); }

private:
    HistoryService &m_history;
    EventLogService &m_log;
    RefreshStages &m_stages;
};
