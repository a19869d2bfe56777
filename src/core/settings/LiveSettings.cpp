#include "core/settings/LiveSettings.h"

#include "core/settings/SettingNumbers.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"

#include <cmath>

namespace {

enum class Load {
    Text,            // box = text, also when empty
    TextIfSet,       // box = text when not empty
    NumberTextIfSet, // box = text when it starts with a number (a box read as a number)
    Number,          // box = the number
    NumberIfSet,     // box = the number when not empty
    Rounded,         // box = the number rounded half to even; empty counts as 0
    LogAllRule,      // "All" when empty or exactly "True", else left as it is
    NotLoaded,       // not read by the load
};

enum class Form { Plain, LeadingBlank, TrueFalse };

struct Entry
{
    LiveSettings::Setting setting;
    const char *valueName;
    // The box's design text; none for a number box, whose default stands with its range in SettingNumbers.
    const char *defaultValue;
    Load load;
    bool storeOnChange;
    Form form;
};

// Order: the order of the start-up load. The boxes read as numbers have their ranges in SettingNumbers.
constexpr Entry kEntries[] = {
    {LiveSettings::StrongerDisplay, "StrongerDisplay", nullptr, Load::Rounded, false, Form::Plain},
    {LiveSettings::EdgeOffset, "EdgeOffset", nullptr, Load::NumberTextIfSet, false, Form::Plain},
    {LiveSettings::EdgeDetect, "EdgeDetect", nullptr, Load::Rounded, false, Form::Plain},
    {LiveSettings::Color0, "Color0", nullptr, Load::Rounded, false, Form::Plain},
    {LiveSettings::Color1, "Color1", nullptr, Load::Rounded, false, Form::Plain},
    {LiveSettings::Color2, "Color2", nullptr, Load::Rounded, false, Form::Plain},
    {LiveSettings::KeepPosition, "KeepPosition", nullptr, Load::Number, true, Form::Plain},
    {LiveSettings::LogCity, "LogCity", "", Load::Text, false, Form::Plain},
    {LiveSettings::EnableLog, "EnableLog", nullptr, Load::Number, true, Form::Plain},
    {LiveSettings::LogAll, "LogAll", "", Load::LogAllRule, false, Form::TrueFalse},
    {LiveSettings::Colorize, "Colorize", nullptr, Load::NumberIfSet, false, Form::LeadingBlank},
    {LiveSettings::AlarmTone, "AlarmTone", nullptr, Load::NumberTextIfSet, true, Form::Plain},
    {LiveSettings::AlarmPeriod, "AlarmPeriod", nullptr, Load::NumberTextIfSet, true, Form::Plain},
    {LiveSettings::EnableAlarmSound, "EnableAlarmSound", nullptr, Load::NumberIfSet, false, Form::Plain},
    {LiveSettings::Area, "Area", "Area Select", Load::TextIfSet, false, Form::Plain},
    {LiveSettings::StartWOS, "StartWOS", nullptr, Load::Number, true, Form::Plain},
    {LiveSettings::Refresh, "Refresh", nullptr, Load::NumberTextIfSet, false, Form::Plain},
    {LiveSettings::Alert, "Alert", nullptr, Load::NumberTextIfSet, false, Form::Plain},
    // "Bar Left" starts empty: it is no copy of the alert threshold, and its own value, stored while the short
    // bar is active, is not read back.
    {LiveSettings::BarLeft, "smBarLeft", "", Load::NotLoaded, false, Form::Plain},
    {LiveSettings::BarTop, "BarTop", "", Load::Text, false, Form::Plain},
    {LiveSettings::LatLong, "", "0", Load::NotLoaded, false, Form::Plain},
    {LiveSettings::WorldSnapshot, "", "1", Load::NotLoaded, false, Form::Plain},
    {LiveSettings::Latitude, "", "", Load::NotLoaded, false, Form::Plain},
    {LiveSettings::Longitude, "", "", Load::NotLoaded, false, Form::Plain},
};
static_assert(std::size(kEntries) == LiveSettings::Count);

const Entry &entry(LiveSettings::Setting s)
{
    return kEntries[s];
}

QString numberText(double v)
{
    return TextNumber::plain(v);
}

} // namespace

LiveSettings::LiveSettings(SettingsStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    for (int i = 0; i < Count; ++i) {
        Q_ASSERT(kEntries[i].setting == i);
        m_values[i] = defaultValue(Setting(i));
    }
}

QString LiveSettings::valueName(Setting s)
{
    return QLatin1String(entry(s).valueName);
}

QString LiveSettings::defaultValue(Setting s)
{
    const Entry &e = entry(s);
    if (e.defaultValue)
        return QLatin1String(e.defaultValue);
    return numberText(SettingNumbers::defaultValue(QLatin1String(e.valueName)));
}

double LiveSettings::number(Setting s) const
{
    // A box that holds no number reads as 0; one that holds a number is kept inside its setting's range.
    const QString &text = m_values[s];
    if (!TextNumber::startsWithNumber(text))
        return 0;
    return SettingNumbers::fromText(QLatin1String(entry(s).valueName), text);
}

QString LiveSettings::loadedNumberText(Setting s, const QString &stored) const
{
    const QLatin1String name(entry(s).valueName);
    // A number inside its range stays as written; one outside becomes its checked value; a text that is no
    // number leaves the box as it is.
    if (SettingNumbers::isInRange(name, stored))
        return stored;
    if (TextNumber::startsWithNumber(stored))
        return numberText(SettingNumbers::fromText(name, stored));
    return m_values[s];
}

int LiveSettings::colorNumber(int box) const
{
    if (box < 0 || box > 2)
        return 0;
    return int(number(Setting(Color0 + box)));
}

void LiveSettings::set(Setting s, const QString &value)
{
    if (m_values[s] == value)
        return;
    m_values[s] = value;
    if (entry(s).storeOnChange)
        store(s);
    emit changed(s);
}

bool LiveSettings::store(Setting s)
{
    const Entry &e = entry(s);
    if (!*e.valueName)
        return false;
    QString v = m_values[s];
    switch (e.form) {
    case Form::Plain:
        break;
    case Form::LeadingBlank:
        v = TextNumber::withBlank(number(s));
        break;
    case Form::TrueFalse:
        v = m_values[s] == QLatin1String("0") ? QStringLiteral("True") : QStringLiteral("False");
        break;
    }
    return m_store.StoreSetting(valueName(s), v);
}

bool LiveSettings::degreesValid(Setting s, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Sign, digits, at most one point; no exponent, nothing after the number.
    int i = t.front() == u'-' || t.front() == u'+' ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    if (digits == 0)
        return false;
    const double limit = s == Latitude ? 90.0 : s == Longitude ? 180.0 : 0.0;
    return std::fabs(TextNumber::value(t)) <= limit;
}

void LiveSettings::loadFromStore()
{
    for (const Entry &e : kEntries) {
        if (e.load == Load::NotLoaded)
            continue;
        const QString stored = m_store.ReadSetting(QLatin1String(e.valueName));
        const QLatin1String name(e.valueName);
        switch (e.load) {
        case Load::Text:
            // Bar Top is a text box read as a number: an empty text stays empty.
            set(e.setting, stored.isEmpty() || !SettingNumbers::has(name) ? stored
                                                                           : loadedNumberText(e.setting, stored));
            break;
        case Load::TextIfSet:
            if (!stored.isEmpty())
                set(e.setting, stored);
            break;
        case Load::NumberTextIfSet:
            // A box that every reader takes as a number keeps its default when the stored text is none.
            set(e.setting, loadedNumberText(e.setting, stored));
            break;
        case Load::Number:
            set(e.setting, numberText(SettingNumbers::fromText(name, stored)));
            break;
        case Load::NumberIfSet:
            if (!stored.isEmpty())
                set(e.setting, numberText(SettingNumbers::fromText(name, stored)));
            break;
        case Load::Rounded: {
            // Rounded first: 1.6 is option 2.
            const double rounded = TextNumber::startsWithNumber(stored)
                                       ? TextNumber::roundHalfEven(TextNumber::value(stored))
                                       : SettingNumbers::defaultValue(name);
            set(e.setting, QString::number(int(SettingNumbers::inRange(name, rounded))));
            break;
        }
        case Load::LogAllRule:
            if (stored.isEmpty() || stored == QLatin1String("True"))
                set(e.setting, QStringLiteral("0"));
            break;
        case Load::NotLoaded:
            break;
        }
    }
}

bool LiveSettings::closeEnabled() const
{
    if (!ticked(EnableLog))
        return true;
    const QString o = m_values[LogAll];
    return o == QLatin1String("0") || o == QLatin1String("1");
}

QString LiveSettings::soundLabel() const
{
    return number(EnableAlarmSound) == 1 ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
}

void LiveSettings::setShowLogEnabled(bool on)
{
    if (m_showLog == on)
        return;
    m_showLog = on;
    emit showLogEnabledChanged(on);
}
