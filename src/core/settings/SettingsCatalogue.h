#pragma once

#include <QLatin1String>
#include <QString>

// Every value the program keeps in the settings store, declared once in the table of SettingsCatalogue.cpp: its
// stored name (users' files rely on it, so it never changes), its design value, how it is loaded and in which
// text form it is written, and for the values read as numbers their range. Callers name a value by its Key and
// read or write it through SettingsStore; no other file spells a stored name.
class SettingsCatalogue
{
public:
    enum Key {
        MachineId,         // "MacID"
        StrongerDisplay,   // the strongest-display choice
        GridLines,         // "Grid"
        RunCount,          // "RunTime": starts so far
        BannerShown,       // "ad": starts that showed the support banner
        EdgeOffset,
        EdgeDetect,
        Color0,            // the three tag colours
        Color1,
        Color2,
        KeepPosition,      // "Save size and position"
        LogCity,
        EnableLog,
        LogAll,
        AboutYouCounter,   // "noBother"
        Colorize,
        AlarmTone,
        AlarmPeriod,
        EnableAlarmSound,
        Area,              // the zone
        StartWOS,          // start with the session
        Refresh,           // the refresh count
        Alert,             // the alert threshold
        BarLeft,           // "smBarLeft": stored, never read back
        BarTop,
        OnTop,             // "TopForm": "On Top" of the compact displays
        ShortBarTop,       // the short bar's stored place, in twips
        ShortBarLeft,
        ShortBarWidth,     // stored, never read back
        LongTagTop,        // the long tag's stored place, in twips
        LongTagLeft,
        LongTagWidth,      // stored, never read back
        SquareBarTop,      // the square bar's stored place, in twips
        SquareBarLeft,
        StrongestMagnitude, // "LastBig": the strongest event seen
        StrongestPlace,
        StrongestTime,
        StrongestDate,
        GraphLatitude,     // "LocalLat": the local area graph's centre and margin
        GraphLongitude,
        GraphMargin,
        ReporterName,      // "User" + n: a felt reporter's name
        ReporterLastReport, // "UserRep" + n: that reporter's date of the last report
        FeltZip,           // "Tzip"
        FeltSchool,        // "MySchool"
        SkipHistoryBackup, // "320fix": "1" skips the start-up copy of the history file; nothing writes it
        AlertEveryNew,     // the Alerts part of the Settings dialog
        AlertRepeat,
        HomeLatitude,
        HomeLongitude,
        AlertWithinKm,
        AlertAnywhereFrom,
        AlertByWindow,
        AlertByDesktop,
        TimesInUtc,
        RealTimeEvents,    // "Real-time events (EMSC)": the push service beside the refresh
        Count
    };

    // How a value comes in at start-up.
    enum class Load {
        // Into its box of the Settings dialog, by LiveSettings::loadFromStore:
        Text,            // box = text, also when empty
        TextIfSet,       // box = text when not empty
        NumberTextIfSet, // box = text when it starts with a number (a box read as a number)
        Number,          // box = the number
        NumberIfSet,     // box = the number when not empty
        Rounded,         // box = the number rounded half to even; empty counts as 0
        LogAllRule,      // "All" when empty or exactly "True", else left as it is
        // Elsewhere:
        OwnStep,  // read and written by its own step of the start-up load
        WhenUsed, // read by its owner each time it is needed
        NotRead,  // stored, never read back
    };

    // The text form a value is written in.
    enum class Form {
        Text,         // as given
        Number,       // the shortest decimal text ("120", "4.5")
        LeadingBlank, // a non-negative number with one blank before it (" 7935")
        OneZero,      // a switch as "1" or "0"
        TrueFalse,    // the "All" option as "True", "Only for" as "False"
    };

    // What a number outside its range reads as.
    enum class Outside {
        Clamp,   // lengths, places, counts: the nearest end of the range
        Default, // list positions, switches, counters that start again
    };

    struct Range
    {
        double defaultValue;
        double low;
        double high;
        Outside outside;
    };

    // Where a compact strip keeps its place and width.
    struct StripPlace
    {
        Key top;
        Key left;
        Key width;
    };
    static constexpr StripPlace kShortBarPlace{ShortBarTop, ShortBarLeft, ShortBarWidth};
    static constexpr StripPlace kLongTagPlace{LongTagTop, LongTagLeft, LongTagWidth};

    // Far beyond the edge of any desktop, yet small enough for every sum of window places in pixels.
    static constexpr double kFarTwips = 1'000'000;

    // The stored name.
    static QLatin1String name(Key key);
    // The stored name of a numbered value ("User" + n).
    static QString name(Key key, int n);
    // The text a box shows before anything is loaded; for a value read as a number, its default's text.
    static QString designValue(Key key);
    static Load load(Key key);
    static Form form(Key key);
    // The range of a value read as a number; null for a value read by the plain text rule.
    static const Range *range(Key key);
    // A number in the value's stored form (Number, LeadingBlank or OneZero).
    static QString numberText(Key key, double value);
};
