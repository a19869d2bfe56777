#pragma once

// The optional event log.
class EventLogService
{
public:
    virtual ~EventLogService() = default;
    virtual void AppendEventLog() = 0;
    virtual void UpdateShowLogLink() = 0;
};
