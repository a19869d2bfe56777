#pragma once

#include "core/alerts/AlarmService.h"

#include <QList>
#include <QObject>
#include <QTimer>

class LiveSettings;
class Tone;

// The siren: "Repetition" sweeps of tones from 100 to 1000 Hz in steps of 10 Hz, each "Alarm Tone" ms long,
// through the platform's tone, one after the other from the event loop. An alarm started while one plays
// plays whole first; the earlier one then goes on where it was.
class AlarmSweep : public QObject, public AlarmService
{
    Q_OBJECT
public:
    static constexpr int kLowHz = 100;
    static constexpr int kHighHz = 1000;
    static constexpr int kStepHz = 10;
    static constexpr int kTonesPerSweep = (kHighHz - kLowHz) / kStepHz + 1;

    // "Repetition" and "Alarm Tone" are read from the settings at each start.
    AlarmSweep(const LiveSettings &settings, Tone &tone, QObject *parent = nullptr);

    // Starts the alarm and returns at once.
    void playAlarm() override;
    bool isPlaying() const { return !m_runs.isEmpty(); }

signals:
    // Every started alarm has played to its end.
    void alarmFinished();

private:
    struct Run
    {
        int sweepsLeft;
        int length;
        int frequency;
    };
    void step();
    void played();

    const LiveSettings &m_settings;
    Tone &m_tone;
    QList<Run> m_runs;
    QTimer m_next;
    bool m_waiting = false;
};
