#include "core/alerts/AlarmSweep.h"

#include "core/alerts/Tone.h"
#include "core/settings/Module1.h"
#include "core/settings/TextNumber.h"

#include <QCoreApplication>
#include <cmath>

namespace {

int wholeNumber(double v)
{
    if (!std::isfinite(v))
        return 0;
    return TextNumber::roundHalfEven(qBound(-2147483648.0, v, 2147483647.0));
}

} // namespace

AlarmSweep::AlarmSweep(Module1 &module) : m(module) {}

void AlarmSweep::PlayAlarm()
{
    Tone *tone = m.platform().tone;
    const int sweeps = wholeNumber(m.settings().number(LiveSettings::AlarmPeriod));
    const int length = qMax(0, wholeNumber(m.settings().number(LiveSettings::AlarmTone)));
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (int f = kLowHz; f <= kHighHz; f += kStepHz) {
            if (tone)
                tone->Beep(f, length);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
}
