#pragma once

#include "core/alerts/AlarmService.h"

class FakeAlarm : public AlarmService
{
public:
    void PlayAlarm() override { ++played; }
    int played = 0;
};
