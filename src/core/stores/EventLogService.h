#pragma once

// The optional event log.
class EventLogService
{
public:
    virtual ~EventLogService() = default;
    virtual void appendEventLog() = 0;
    virtual void updateShowLogLink() = 0;
};
