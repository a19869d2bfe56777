#pragma once

#include <QObject>
#include <QString>
#include <array>

class SettingsStore;

// The live values of the Settings dialog's controls: the dialog's widgets are views of this object and every
// other part reads the settings here. Each stored box is bound to its value in the settings catalogue
// (SettingsCatalogue), which holds its stored name, design value, load rule and stored form; the table of
// LiveSettings.cpp adds the load order and whether a change stores it at once.
class LiveSettings : public QObject
{
    Q_OBJECT
public:
    enum Setting {
        StrongerDisplay,  // list position: 0 "Keep highest Magnitude", 1 "Update on refresh!"
        EdgeOffset,       // the "On edge detection" offset, twips
        EdgeDetect,       // the "On edge detection" choice: 0 Move, 1 Hide, 2 Ignore
        Color0,           // the three tag colours' palette numbers
        Color1,
        Color2,
        KeepPosition,     // "Save size and position"
        LogCity,          // the log's zone/city filter
        EnableLog,        // "Log"
        LogAll,           // "0" All, "1" Only for, "" neither
        Colorize,         // "Colorize Bar tags"
        AlarmTone,        // milliseconds of each alarm beep
        AlarmPeriod,      // number of alarm sweeps
        EnableAlarmSound, // "Sound is "
        Area,             // the zone box's text
        StartWOS,         // start with the session
        Refresh,          // refresh count, in ticks
        Alert,            // alert threshold magnitude
        BarLeft,          // "Bar Left", stored as smBarLeft
        BarTop,           // "Bar Top", twips
        LatLong,          // "Lat/Long": the page of a position instead of the zone's; never stored
        WorldSnapshot,    // "World Snapshot"; never stored
        Latitude,         // the position's whole degrees; never stored
        Longitude,        // never stored
        Count
    };
    Q_ENUM(Setting)

    explicit LiveSettings(SettingsStore &store, QObject *parent = nullptr);

    // The stored value name ("" for the values that are never stored).
    static QString valueName(Setting s);
    static QString defaultValue(Setting s);

    QString text(Setting s) const { return m_values[s]; }
    // The box read as a number: 0 when it holds none, and never outside the setting's range (SettingNumbers).
    double number(Setting s) const;
    bool ticked(Setting s) const { return number(s) != 0; }
    int colorNumber(int box) const;

    // Puts a value into the control. When it differs, the control's change handler runs: entries marked
    // "store on change" are stored at once, and changed() is emitted.
    void set(Setting s, const QString &value);
    void setTicked(Setting s, bool on) { set(s, on ? QStringLiteral("1") : QStringLiteral("0")); }
    // Stores the control's present value under its name, in its stored form (the handlers of clicks, mouse
    // releases and focus-out). False when the store failed or the entry is never stored.
    bool store(Setting s);

    // Whether a position box's text is a position: signed decimal degrees, from -90 to 90 for the latitude and
    // from -180 to 180 for the longitude. An empty box is no error (it reads as 0 like any other).
    static bool degreesValid(Setting s, const QString &text);

    // Runs the load rule of every stored box from the store, in the table's order (the boxes' part of the
    // start-up load). The caller loads the values that touch other state.
    void loadFromStore();

    // The "Log" group's Close rule.
    bool closeEnabled() const;
    QString soundLabel() const;

    // Whether "Show log" is enabled (quakes.log exists).
    bool showLogEnabled() const { return m_showLog; }
    void setShowLogEnabled(bool on);

signals:
    void changed(LiveSettings::Setting s);
    void showLogEnabledChanged(bool on);

private:
    // The text a number box takes from a stored text at the start-up load.
    QString loadedNumberText(Setting s, const QString &stored) const;

    SettingsStore &m_store;
    std::array<QString, Count> m_values;
    bool m_showLog = false;
};
