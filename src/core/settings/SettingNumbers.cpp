#include "core/settings/SettingNumbers.h"

#include "core/settings/TextNumber.h"

#include <cmath>

namespace {

enum class Outside {
    Clamp,   // lengths, places, counts: the nearest end of the range
    Default, // list positions, switches, counters that start again
};

struct Range
{
    const char *name;
    double defaultValue;
    double low;
    double high;
    Outside outside;
};

constexpr double kFar = SettingNumbers::kFarTwips;

constexpr Range kRanges[] = {
    // The machine id; 0 means none, and a new one is made.
    {"MacID", 0, 1, 999999, Outside::Default},
    {"StrongerDisplay", 0, 0, 1, Outside::Default},
    {"Grid", 0, 0, 2, Outside::Default},
    // Starts so far; past the top the count starts again.
    {"RunTime", 0, 0, 999'999'999, Outside::Default},
    // Starts with the support banner; it stops at 4.
    {"ad", 0, 0, 4, Outside::Clamp},
    {"EdgeOffset", 900, -kFar, kFar, Outside::Clamp},
    {"EdgeDetect", 0, 0, 2, Outside::Default},
    {"Color0", 0, 0, 16, Outside::Default},
    {"Color1", 0, 0, 16, Outside::Default},
    {"Color2", 0, 0, 16, Outside::Default},
    // Check boxes: 0, 1, or 2 (greyed).
    {"KeepPosition", 0, 0, 2, Outside::Default},
    {"EnableLog", 0, 0, 2, Outside::Default},
    {"Colorize", 0, 0, 2, Outside::Default},
    {"EnableAlarmSound", 0, 0, 2, Outside::Default},
    {"StartWOS", 0, 0, 2, Outside::Default},
    // Milliseconds of each alarm beep, 91 beeps a sweep; and the number of sweeps.
    {"AlarmTone", 10, 0, 1000, Outside::Clamp},
    {"AlarmPeriod", 7, 0, 100, Outside::Clamp},
    // Refresh timer ticks, also the timer's milliseconds: no timer takes more than 65535.
    {"Refresh", 700, 0, 65535, Outside::Clamp},
    // Magnitudes.
    {"Alert", 3.5, -10, 10, Outside::Clamp},
    // Window places in twips; ScreenPlace then puts the window on a screen.
    {"smBarLeft", 0, -kFar, kFar, Outside::Clamp},
    {"BarTop", 0, -kFar, kFar, Outside::Clamp},
    {"shortTop", 0, -kFar, kFar, Outside::Clamp},
    {"shortLeft", 0, -kFar, kFar, Outside::Clamp},
    {"longTop", 0, -kFar, kFar, Outside::Clamp},
    {"longLeft", 0, -kFar, kFar, Outside::Clamp},
    {"BarSqTop", 0, -kFar, kFar, Outside::Clamp},
    {"BarSqLeft", 0, -kFar, kFar, Outside::Clamp},
};

const Range *find(QAnyStringView name)
{
    for (const Range &r : kRanges)
        if (QAnyStringView::equal(name, QLatin1String(r.name)))
            return &r;
    return nullptr;
}

double checked(const Range &r, double v)
{
    if (std::isnan(v))
        return r.defaultValue;
    if (v >= r.low && v <= r.high)
        return v;
    if (r.outside == Outside::Default)
        return r.defaultValue;
    return v < r.low ? r.low : r.high;
}

} // namespace

bool SettingNumbers::has(QAnyStringView name)
{
    return find(name) != nullptr;
}

double SettingNumbers::defaultValue(QAnyStringView name)
{
    const Range *r = find(name);
    return r ? r->defaultValue : 0;
}

double SettingNumbers::fromText(QAnyStringView name, const QString &text)
{
    const Range *r = find(name);
    if (!r)
        return TextNumber::value(text);
    const std::optional<double> v = TextNumber::leading(text);
    return v ? checked(*r, *v) : r->defaultValue;
}

double SettingNumbers::inRange(QAnyStringView name, double value)
{
    const Range *r = find(name);
    return r ? checked(*r, value) : value;
}

bool SettingNumbers::isInRange(QAnyStringView name, const QString &text)
{
    const Range *r = find(name);
    const std::optional<double> v = TextNumber::leading(text);
    return v && (!r || (*v >= r->low && *v <= r->high));
}
