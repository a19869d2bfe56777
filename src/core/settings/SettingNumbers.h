#pragma once

#include <QString>
#include <QAnyStringView>

// Every setting that is read as a number, with its default and the range of values the program can use,
// declared once in the table of SettingNumbers.cpp. A number from the settings file (or typed into a box) that
// lies outside its range would overflow the conversions to whole numbers or put a window off every screen.
class SettingNumbers
{
public:
    // Far beyond the edge of any desktop, yet small enough for every sum of window places in pixels.
    static constexpr double kFarTwips = 1'000'000;

    // Whether the stored name is one of them.
    static bool has(QAnyStringView name);
    static double defaultValue(QAnyStringView name);

    // The text as that setting's number: a text that does not start with a number gives the default; a number
    // outside the range gives the nearest end of the range, or the default where a number outside means nothing
    // (a list position, a switch, a counter). A name that is none of them reads by the plain text rule.
    static double fromText(QAnyStringView name, const QString &text);
    // A number already read, checked the same way.
    static double inRange(QAnyStringView name, double value);
    // Whether the text is a number inside the range, so that a box can keep it as written.
    static bool isInRange(QAnyStringView name, const QString &text);
};
