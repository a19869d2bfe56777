#include "core/settings/SettingsCatalogue.h"

#include "core/settings/TextNumber.h"

#include <iterator>

namespace {

using Key = SettingsCatalogue::Key;
using Load = SettingsCatalogue::Load;
using Form = SettingsCatalogue::Form;
using Outside = SettingsCatalogue::Outside;
using Range = SettingsCatalogue::Range;

struct Entry
{
    Key key;
    const char *name;
    // The box's design text; none for a value read as a number, whose default stands with its range.
    const char *designValue;
    Load load;
    Form form;
    bool ranged;
    Range range;
};

constexpr double kFar = SettingsCatalogue::kFarTwips;
constexpr Range kText{0, 0, 0, Outside::Default};
// Window places in twips; ScreenPlace then puts the window on a screen.
constexpr Range kPlace{0, -kFar, kFar, Outside::Clamp};
// Check boxes: 0, 1, or 2 (greyed).
constexpr Range kCheck{0, 0, 2, Outside::Default};

// In key order. The boxes of the Settings dialog come in at start-up in LiveSettings' order.
constexpr Entry kEntries[] = {
    // The machine id; 0 means none, and a new one is made.
    {Key::MachineId, "MacID", "", Load::OwnStep, Form::Text, true, {0, 1, 999999, Outside::Default}},
    {Key::StrongerDisplay, "StrongerDisplay", nullptr, Load::Rounded, Form::Text, true, {0, 0, 1, Outside::Default}},
    {Key::GridLines, "Grid", nullptr, Load::OwnStep, Form::OneZero, true, {0, 0, 2, Outside::Default}},
    // Starts so far; past the top the count starts again.
    {Key::RunCount, "RunTime", nullptr, Load::OwnStep, Form::Number, true, {0, 0, 999'999'999, Outside::Default}},
    // Starts with the support banner; it stops at 4.
    {Key::BannerShown, "ad", nullptr, Load::OwnStep, Form::LeadingBlank, true, {0, 0, 4, Outside::Clamp}},
    {Key::EdgeOffset, "EdgeOffset", nullptr, Load::NumberTextIfSet, Form::Text, true,
     {900, -kFar, kFar, Outside::Clamp}},
    {Key::EdgeDetect, "EdgeDetect", nullptr, Load::Rounded, Form::Text, true, {0, 0, 2, Outside::Default}},
    {Key::Color0, "Color0", nullptr, Load::Rounded, Form::Text, true, {0, 0, 16, Outside::Default}},
    {Key::Color1, "Color1", nullptr, Load::Rounded, Form::Text, true, {0, 0, 16, Outside::Default}},
    {Key::Color2, "Color2", nullptr, Load::Rounded, Form::Text, true, {0, 0, 16, Outside::Default}},
    {Key::KeepPosition, "KeepPosition", nullptr, Load::Number, Form::Text, true, kCheck},
    {Key::LogCity, "LogCity", "", Load::Text, Form::Text, false, kText},
    {Key::EnableLog, "EnableLog", nullptr, Load::Number, Form::Text, true, kCheck},
    {Key::LogAll, "LogAll", "", Load::LogAllRule, Form::TrueFalse, false, kText},
    // The "About you" message counter: "2" at a first start, "1" at the next.
    {Key::AboutYouCounter, "noBother", "", Load::OwnStep, Form::Number, false, kText},
    {Key::Colorize, "Colorize", nullptr, Load::NumberIfSet, Form::LeadingBlank, true, kCheck},
    // Milliseconds of each alarm beep, 91 beeps a sweep; and the number of sweeps.
    {Key::AlarmTone, "AlarmTone", nullptr, Load::NumberTextIfSet, Form::Text, true, {10, 0, 1000, Outside::Clamp}},
    {Key::AlarmPeriod, "AlarmPeriod", nullptr, Load::NumberTextIfSet, Form::Text, true, {7, 0, 100, Outside::Clamp}},
    {Key::EnableAlarmSound, "EnableAlarmSound", nullptr, Load::NumberIfSet, Form::Text, true, kCheck},
    {Key::Area, "Area", "Area Select", Load::TextIfSet, Form::Text, false, kText},
    {Key::StartWOS, "StartWOS", nullptr, Load::Number, Form::Text, true, kCheck},
    // Refresh timer ticks, also the timer's milliseconds: no timer takes more than 65535.
    {Key::Refresh, "Refresh", nullptr, Load::NumberTextIfSet, Form::Text, true, {700, 0, 65535, Outside::Clamp}},
    // Magnitudes.
    {Key::Alert, "Alert", nullptr, Load::NumberTextIfSet, Form::Text, true, {3.5, -10, 10, Outside::Clamp}},
    // "Bar Left" starts empty: it is no copy of the alert threshold, and its own value, stored while the short bar
    // is active, is not read back.
    {Key::BarLeft, "smBarLeft", "", Load::NotRead, Form::Text, true, kPlace},
    {Key::BarTop, "BarTop", "", Load::Text, Form::Text, true, kPlace},
    {Key::OnTop, "TopForm", "0", Load::WhenUsed, Form::OneZero, false, kText},
    {Key::ShortBarTop, "shortTop", nullptr, Load::WhenUsed, Form::LeadingBlank, true, kPlace},
    {Key::ShortBarLeft, "shortLeft", nullptr, Load::WhenUsed, Form::LeadingBlank, true, kPlace},
    {Key::ShortBarWidth, "shortWidth", nullptr, Load::NotRead, Form::LeadingBlank, true, kPlace},
    {Key::LongTagTop, "longTop", nullptr, Load::WhenUsed, Form::LeadingBlank, true, kPlace},
    {Key::LongTagLeft, "longLeft", nullptr, Load::NotRead, Form::LeadingBlank, true, kPlace},
    {Key::LongTagWidth, "longWidth", nullptr, Load::NotRead, Form::LeadingBlank, true, kPlace},
    // Used only when above 0; otherwise the window keeps its designed place.
    {Key::SquareBarTop, "BarSqTop", nullptr, Load::WhenUsed, Form::Number, true, kPlace},
    {Key::SquareBarLeft, "BarSqLeft", nullptr, Load::WhenUsed, Form::Number, true, kPlace},
    // The strongest event seen, as the page wrote it; a missing magnitude reads as 0.
    {Key::StrongestMagnitude, "LastBig", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::StrongestPlace, "BigPlace", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::StrongestTime, "BigTime", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::StrongestDate, "BigDate", "", Load::WhenUsed, Form::Text, false, kText},
    // The local area graph's boxes, as typed.
    {Key::GraphLatitude, "LocalLat", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::GraphLongitude, "LocalLon", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::GraphMargin, "Margin", "", Load::WhenUsed, Form::Text, false, kText},
    // The felt report's reporters ("User" + n, "UserRep" + n), postal code and school.
    {Key::ReporterName, "User", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::ReporterLastReport, "UserRep", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::FeltZip, "Tzip", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::FeltSchool, "MySchool", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::SkipHistoryBackup, "320fix", "", Load::WhenUsed, Form::Text, false, kText},
    // The Alerts part: how, where and how often an event alerts. Empty texts mean "no limit".
    {Key::AlertEveryNew, "AlertEveryNew", "1", Load::WhenUsed, Form::OneZero, false, kText},
    {Key::AlertRepeat, "AlertRepeat", "0", Load::WhenUsed, Form::OneZero, false, kText},
    {Key::HomeLatitude, "HomeLatitude", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::HomeLongitude, "HomeLongitude", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::AlertWithinKm, "AlertWithinKm", "", Load::WhenUsed, Form::Text, false, kText},
    // Empty must stay expressible ("no exception"), so the design value is empty too.
    {Key::AlertAnywhereFrom, "AlertAnywhereFrom", "", Load::WhenUsed, Form::Text, false, kText},
    {Key::AlertByWindow, "AlertWindow", "1", Load::WhenUsed, Form::OneZero, false, kText},
    {Key::AlertByDesktop, "AlertDesktop", "1", Load::WhenUsed, Form::OneZero, false, kText},
    {Key::TimesInUtc, "TimesInUTC", "0", Load::WhenUsed, Form::OneZero, false, kText},
    {Key::RealTimeEvents, "RealTimeEvents", "1", Load::WhenUsed, Form::OneZero, false, kText},
};
static_assert(std::size(kEntries) == SettingsCatalogue::Count);

constexpr bool inKeyOrder()
{
    for (int i = 0; i < SettingsCatalogue::Count; ++i)
        if (kEntries[i].key != i)
            return false;
    return true;
}
static_assert(inKeyOrder());

const Entry &entry(Key key)
{
    return kEntries[key];
}

} // namespace

QLatin1String SettingsCatalogue::name(Key key)
{
    return QLatin1String(entry(key).name);
}

QString SettingsCatalogue::name(Key key, int n)
{
    return name(key) + QString::number(n);
}

QString SettingsCatalogue::designValue(Key key)
{
    const Entry &e = entry(key);
    if (e.designValue)
        return QLatin1String(e.designValue);
    return TextNumber::plain(e.range.defaultValue);
}

SettingsCatalogue::Load SettingsCatalogue::load(Key key)
{
    return entry(key).load;
}

SettingsCatalogue::Form SettingsCatalogue::form(Key key)
{
    return entry(key).form;
}

const SettingsCatalogue::Range *SettingsCatalogue::range(Key key)
{
    const Entry &e = entry(key);
    return e.ranged ? &e.range : nullptr;
}

QString SettingsCatalogue::numberText(Key key, double value)
{
    switch (entry(key).form) {
    case Form::LeadingBlank:
        return TextNumber::withBlank(value);
    case Form::OneZero:
        return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Form::Text:
    case Form::Number:
    case Form::TrueFalse:
        break;
    }
    return TextNumber::plain(value);
}
