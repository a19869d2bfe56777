#pragma once

#include "core/settings/SettingsCatalogue.h"

#include <QString>

// The rules for the settings that are read as numbers, over the ranges of the settings catalogue. A number from
// the settings file (or typed into a box) that lies outside its range would overflow the conversions to whole
// numbers or put a window off every screen.
class SettingNumbers
{
public:
    static double defaultValue(SettingsCatalogue::Key key);

    // The text as that setting's number: a text that does not start with a number gives the default; a number
    // outside the range gives the nearest end of the range, or the default where a number outside means nothing
    // (a list position, a switch, a counter). A value without a range reads by the plain text rule.
    static double fromText(SettingsCatalogue::Key key, const QString &text);
    // A number already read, checked the same way.
    static double inRange(SettingsCatalogue::Key key, double value);
    // Whether the text is a number inside the range, so that a box can keep it as written.
    static bool isInRange(SettingsCatalogue::Key key, const QString &text);
};
