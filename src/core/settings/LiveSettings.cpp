#include "core/settings/LiveSettings.h"

#include "core/settings/SettingNumbers.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"

#include <cmath>

namespace {

using Key = SettingsCatalogue::Key;
using Load = SettingsCatalogue::Load;
using Form = SettingsCatalogue::Form;

struct Entry
{
    LiveSettings::Setting setting;
    // Whether the box is stored; its name, design value, load rule and form are the catalogue's.
    bool stored;
    Key key;
    // The design text of a box that is never stored.
    const char *unstoredValue;
    bool storeOnChange;
};

// Order: the order of the start-up load.
constexpr Entry kEntries[] = {
    {LiveSettings::StrongerDisplay, true, Key::StrongerDisplay, nullptr, false},
    {LiveSettings::EdgeOffset, true, Key::EdgeOffset, nullptr, false},
    {LiveSettings::EdgeDetect, true, Key::EdgeDetect, nullptr, false},
    {LiveSettings::Color0, true, Key::Color0, nullptr, false},
    {LiveSettings::Color1, true, Key::Color1, nullptr, false},
    {LiveSettings::Color2, true, Key::Color2, nullptr, false},
    {LiveSettings::KeepPosition, true, Key::KeepPosition, nullptr, true},
    {LiveSettings::LogCity, true, Key::LogCity, nullptr, false},
    {LiveSettings::EnableLog, true, Key::EnableLog, nullptr, true},
    {LiveSettings::LogAll, true, Key::LogAll, nullptr, false},
    {LiveSettings::Colorize, true, Key::Colorize, nullptr, false},
    {LiveSettings::AlarmTone, true, Key::AlarmTone, nullptr, true},
    {LiveSettings::AlarmPeriod, true, Key::AlarmPeriod, nullptr, true},
    {LiveSettings::EnableAlarmSound, true, Key::EnableAlarmSound, nullptr, false},
    {LiveSettings::Area, true, Key::Area, nullptr, false},
    {LiveSettings::StartWOS, true, Key::StartWOS, nullptr, true},
    {LiveSettings::Refresh, true, Key::Refresh, nullptr, false},
    {LiveSettings::Alert, true, Key::Alert, nullptr, false},
    {LiveSettings::BarLeft, true, Key::BarLeft, nullptr, false},
    {LiveSettings::BarTop, true, Key::BarTop, nullptr, false},
    {LiveSettings::LatLong, false, Key::Count, "0", false},
    {LiveSettings::WorldSnapshot, false, Key::Count, "1", false},
    {LiveSettings::Latitude, false, Key::Count, "", false},
    {LiveSettings::Longitude, false, Key::Count, "", false},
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

// The box's number: inside its setting's range when it has one, by the plain text rule when it is never stored.
double numberOf(const Entry &e, const QString &text)
{
    return e.stored ? SettingNumbers::fromText(e.key, text) : TextNumber::value(text);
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
    const Entry &e = entry(s);
    return e.stored ? QString(SettingsCatalogue::name(e.key)) : QString();
}

QString LiveSettings::defaultValue(Setting s)
{
    const Entry &e = entry(s);
    return e.stored ? SettingsCatalogue::designValue(e.key) : QLatin1String(e.unstoredValue);
}

double LiveSettings::number(Setting s) const
{
    // A box that holds no number reads as 0; one that holds a number is kept inside its setting's range.
    const QString &text = m_values[s];
    if (!TextNumber::startsWithNumber(text))
        return 0;
    return numberOf(entry(s), text);
}

QString LiveSettings::loadedNumberText(Setting s, const QString &stored) const
{
    const Key key = entry(s).key;
    // A number inside its range stays as written; one outside becomes its checked value; a text that is no
    // number leaves the box as it is.
    if (SettingNumbers::isInRange(key, stored))
        return stored;
    if (TextNumber::startsWithNumber(stored))
        return numberText(SettingNumbers::fromText(key, stored));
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
    if (!e.stored)
        return false;
    QString v = m_values[s];
    switch (SettingsCatalogue::form(e.key)) {
    case Form::Text:
    case Form::Number:
    case Form::OneZero:
        break;
    case Form::LeadingBlank:
        v = TextNumber::withBlank(number(s));
        break;
    case Form::TrueFalse:
        v = m_values[s] == QLatin1String("0") ? QStringLiteral("True") : QStringLiteral("False");
        break;
    }
    return m_store.storeSetting(e.key, v);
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
        if (!e.stored || SettingsCatalogue::load(e.key) == Load::NotRead)
            continue;
        const Key key = e.key;
        const QString stored = m_store.readSetting(key);
        switch (SettingsCatalogue::load(key)) {
        case Load::Text:
            // Bar Top is a text box read as a number: an empty text stays empty.
            set(e.setting, stored.isEmpty() || !SettingsCatalogue::range(key) ? stored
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
            set(e.setting, numberText(SettingNumbers::fromText(key, stored)));
            break;
        case Load::NumberIfSet:
            if (!stored.isEmpty())
                set(e.setting, numberText(SettingNumbers::fromText(key, stored)));
            break;
        case Load::Rounded: {
            // Rounded first: 1.6 is option 2.
            const double rounded = TextNumber::startsWithNumber(stored)
                                       ? TextNumber::roundHalfEven(TextNumber::value(stored))
                                       : SettingNumbers::defaultValue(key);
            set(e.setting, QString::number(int(SettingNumbers::inRange(key, rounded))));
            break;
        }
        case Load::LogAllRule:
            if (stored.isEmpty() || stored == QLatin1String("True"))
                set(e.setting, QStringLiteral("0"));
            break;
        case Load::OwnStep:
        case Load::WhenUsed:
        case Load::NotRead:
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
