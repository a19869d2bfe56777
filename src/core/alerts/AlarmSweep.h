#pragma once

#include "core/alerts/AlarmService.h"

class Module1;

// The siren: "Repetition" sweeps of tones from 100 to 1000 Hz in steps of 10 Hz, each "Alarm Tone" ms long,
// through the platform's tone. Events keep running between the tones.
class AlarmSweep : public AlarmService
{
public:
    static constexpr int kLowHz = 100;
    static constexpr int kHighHz = 1000;
    static constexpr int kStepHz = 10;
    static constexpr int kTonesPerSweep = (kHighHz - kLowHz) / kStepHz + 1;

    explicit AlarmSweep(Module1 &module);

    void PlayAlarm() override;

private:
    Module1 &m;
};
