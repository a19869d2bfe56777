#include "core/settings/SettingNumbers.h"

#include "core/settings/TextNumber.h"

#include <cmath>

namespace {

using Range = SettingsCatalogue::Range;

double checked(const Range &r, double v)
{
    if (std::isnan(v))
        return r.defaultValue;
    if (v >= r.low && v <= r.high)
        return v;
    if (r.outside == SettingsCatalogue::Outside::Default)
        return r.defaultValue;
    return v < r.low ? r.low : r.high;
}

} // namespace

double SettingNumbers::defaultValue(SettingsCatalogue::Key key)
{
    const Range *r = SettingsCatalogue::range(key);
    return r ? r->defaultValue : 0;
}

double SettingNumbers::fromText(SettingsCatalogue::Key key, const QString &text)
{
    const Range *r = SettingsCatalogue::range(key);
    if (!r)
        return TextNumber::value(text);
    const std::optional<double> v = TextNumber::leading(text);
    return v ? checked(*r, *v) : r->defaultValue;
}

double SettingNumbers::inRange(SettingsCatalogue::Key key, double value)
{
    const Range *r = SettingsCatalogue::range(key);
    return r ? checked(*r, value) : value;
}

bool SettingNumbers::isInRange(SettingsCatalogue::Key key, const QString &text)
{
    const Range *r = SettingsCatalogue::range(key);
    const std::optional<double> v = TextNumber::leading(text);
    return v && (!r || (*v >= r->low && *v <= r->high));
}
