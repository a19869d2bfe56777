#include "core/settings/AlertSettings.h"

#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct Entry
{
    AlertSettings::Setting setting;
    const char *valueName;
    const char *defaultValue;
};

constexpr Entry kEntries[] = {
    {AlertSettings::EveryNew, "AlertEveryNew", "1"},
    {AlertSettings::Repeat, "AlertRepeat", "0"},
    {AlertSettings::HomeLatitude, "HomeLatitude", ""},
    {AlertSettings::HomeLongitude, "HomeLongitude", ""},
    {AlertSettings::WithinKm, "AlertWithinKm", ""},
    // Empty must stay expressible ("no exception"), so the default is empty too.
    {AlertSettings::AnywhereFrom, "AlertAnywhereFrom", ""},
    {AlertSettings::AlertWindow, "AlertWindow", "1"},
    {AlertSettings::AlertDesktop, "AlertDesktop", "1"},
    {AlertSettings::TimesInUtc, "TimesInUTC", "0"},
};
static_assert(std::size(kEntries) == AlertSettings::Count);

// Half the equator: every place on the earth is nearer.
constexpr double kFarthestKm = 20040;

} // namespace

QString AlertSettings::valueName(Setting s)
{
    Q_ASSERT(kEntries[s].setting == s);
    return QLatin1String(kEntries[s].valueName);
}

QString AlertSettings::defaultValue(Setting s)
{
    return QLatin1String(kEntries[s].defaultValue);
}

QString AlertSettings::text(Setting s) const
{
    const QString stored = m_store.ReadSetting(valueName(s));
    return stored.trimmed().isEmpty() ? defaultValue(s) : stored;
}

bool AlertSettings::ticked(Setting s) const
{
    return TextNumber::value(text(s)) != 0;
}

bool AlertSettings::setText(Setting s, const QString &value)
{
    return m_store.StoreSetting(valueName(s), value);
}

bool AlertSettings::setTicked(Setting s, bool on)
{
    return setText(s, on ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<GeoPoint> AlertSettings::home() const
{
    return HomePosition::parse(text(HomeLatitude), text(HomeLongitude)).point();
}

HomePosition AlertSettings::storeHome(const QString &latitude, const QString &longitude)
{
    const HomePosition home = HomePosition::parse(latitude, longitude);
    if (home.isValid()) {
        setText(HomeLatitude, latitude.trimmed());
        setText(HomeLongitude, longitude.trimmed());
    }
    return home;
}

double AlertSettings::withinKm() const
{
    const std::optional<double> km = TextNumber::leading(text(WithinKm));
    if (!km || !(*km > 0))
        return 0;
    return std::min(*km, kFarthestKm);
}

std::optional<float> AlertSettings::anywhereFrom() const
{
    const std::optional<double> m = TextNumber::leading(text(AnywhereFrom));
    if (!m || !std::isfinite(*m))
        return std::nullopt;
    return float(std::clamp(*m, -10.0, 10.0));
}

AlertDecision::Rules AlertSettings::rules(float threshold) const
{
    AlertDecision::Rules r;
    r.threshold = threshold;
    r.everyNew = ticked(EveryNew);
    r.repeat = ticked(Repeat);
    r.home = home();
    r.withinKm = withinKm();
    r.anywhereFrom = anywhereFrom();
    return r;
}
