#pragma once

#include <QObject>
#include <QString>
#include <array>

class SettingsStore;

// The live values of the Settings dialog's controls: the dialog's widgets are views of this object and every
// other part reads the settings here. Each entry is declared once, in the table of LiveSettings.cpp, with its
// stored name, its control, its default value, its load rule and whether a change stores it at once.
class LiveSettings : public QObject
{
    Q_OBJECT
public:
    enum Setting {
        StrongerDisplay, // Combo1 list index
        EdgeOffset,      // Text7
        EdgeDetect,      // Option1 index
        Color0,          // Picture1(0) colour number
        Color1,
        Color2,
        KeepPosition,    // Check6
        LogCity,         // Text8
        EnableLog,       // Check1
        LogAll,          // Option2: "0" All, "1" Only for, "" neither
        Colorize,        // Check3
        AlarmTone,       // Text5(0)
        AlarmPeriod,     // Text5(1)
        EnableAlarmSound, // Check2
        Area,            // Combo2 text
        StartWOS,        // Check7
        Refresh,         // Text2
        Alert,           // Text1
        BarLeft,         // Text4, stored as smBarLeft
        BarTop,          // Text3
        LatLong,         // Check4, never stored
        WorldSnapshot,   // Check5, never stored
        Latitude,        // Text6(0), never stored
        Longitude,       // Text6(1), never stored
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

    // Runs the load rule of every entry from the store, in the table's order (the settings steps of the
    // start-up load). The caller does the steps that touch other state.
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
