#include "core/alerts/AlertSettings.h"

#include "core/settings/SettingsCatalogue.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Where each setting is declared.
constexpr SettingsCatalogue::Key kKeys[] = {
    SettingsCatalogue::AlertEveryNew, SettingsCatalogue::AlertRepeat,    SettingsCatalogue::HomeLatitude,
    SettingsCatalogue::HomeLongitude, SettingsCatalogue::AlertWithinKm,  SettingsCatalogue::AlertAnywhereFrom,
    SettingsCatalogue::AlertByWindow, SettingsCatalogue::AlertByDesktop, SettingsCatalogue::TimesInUtc,
    SettingsCatalogue::RealTimeEvents,
};
static_assert(std::size(kKeys) == AlertSettings::Count);

// Half the equator: every place on the earth is nearer.
constexpr double kFarthestKm = 20040;

} // namespace

QString AlertSettings::valueName(Setting s)
{
    return SettingsCatalogue::name(kKeys[s]);
}

QString AlertSettings::defaultValue(Setting s)
{
    return SettingsCatalogue::designValue(kKeys[s]);
}

QString AlertSettings::text(Setting s) const
{
    const QString stored = m_store.readSetting(kKeys[s]);
    return stored.trimmed().isEmpty() ? defaultValue(s) : stored;
}

bool AlertSettings::ticked(Setting s) const
{
    return TextNumber::value(text(s)) != 0;
}

bool AlertSettings::setText(Setting s, const QString &value)
{
    return m_store.storeSetting(kKeys[s], value);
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

std::optional<GeoPoint> AlertSettings::usableHome() const
{
    return m_homeUnusable ? std::nullopt : home();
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
    r.home = usableHome();
    r.withinKm = withinKm();
    r.anywhereFrom = anywhereFrom();
    return r;
}
