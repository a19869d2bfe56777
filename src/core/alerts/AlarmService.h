#pragma once

// The alarm sweep of the quake alert, also played by the Settings dialog's "Test".
class AlarmService
{
public:
    virtual ~AlarmService() = default;
    virtual void playAlarm() = 0;
};
