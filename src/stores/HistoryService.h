#pragma once

// The event history file and list.
class HistoryService
{
public:
    virtual ~HistoryService() = default;
    // False when the history could not be written (the refresh then takes its failure path).
    virtual bool AppendHistory() = 0;
    virtual void UpdateHistoryList() = 0;
};
