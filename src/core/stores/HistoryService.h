#pragma once

// The event history file and list.
class HistoryService
{
public:
    virtual ~HistoryService() = default;
    // False when the history could not be written; the store tells the user, and the refresh goes on.
    virtual bool appendHistory() = 0;
    virtual void updateHistoryList() = 0;
};
