#include "core/alerts/AlarmSweep.h"

#include "core/system/Tone.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/TextNumber.h"

#include <QPointer>
#include <cmath>

namespace {

int wholeNumber(double v)
{
    if (!std::isfinite(v))
        return 0;
    return TextNumber::roundHalfEven(qBound(-2147483648.0, v, 2147483647.0));
}

} // namespace

AlarmSweep::AlarmSweep(const LiveSettings &settings, Tone &tone, QObject *parent)
    : QObject(parent), m_settings(settings), m_tone(tone)
{
    // Each tone waits for the event loop, so timers and commands run between the tones.
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &AlarmSweep::step);
}

void AlarmSweep::playAlarm()
{
    const int sweeps = wholeNumber(m_settings.number(LiveSettings::AlarmPeriod));
    const int length = qMax(0, wholeNumber(m_settings.number(LiveSettings::AlarmTone)));
    m_runs.append(Run{sweeps, length, kLowHz});
    // A tone still sounding starts the next step when it has been heard.
    if (!m_waiting)
        m_next.start();
}

void AlarmSweep::step()
{
    while (!m_runs.isEmpty() && m_runs.last().sweepsLeft <= 0)
        m_runs.removeLast();
    if (m_runs.isEmpty()) {
        emit alarmFinished();
        return;
    }
    Run &run = m_runs.last();
    const int frequency = run.frequency;
    const int length = run.length;
    run.frequency += kStepHz;
    if (run.frequency > kHighHz) {
        run.frequency = kLowHz;
        --run.sweepsLeft;
    }
    m_waiting = true;
    QPointer<AlarmSweep> alive(this);
    m_tone.beep(frequency, length, [alive] {
        if (alive)
            alive->played();
    });
}

void AlarmSweep::played()
{
    m_waiting = false;
    m_next.start();
}
