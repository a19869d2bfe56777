#pragma once

#include "core/alerts/AlarmService.h"

class FakeAlarm : public AlarmService
{
public:
    void playAlarm() override { ++played; }
    int played = 0;
};
