#pragma once

#include <QString>
#include <optional>

// The text cuts of the compact displays. Positions count from 1 and 0 means "not found".
// A cut whose length comes out negative has no result; the caller then stops, as the displays do.
class CompactTexts
{
public:
    // The square bar's place label: the place without an event title's "M 4.5 - ", without a leading
    // distance and without what follows its first comma. "5 km ( 3 mi) NNW of Cobb, CA" and
    // "17km ESE of Cobb, CA" give "NNW of Cobb" and "ESE of Cobb"; a place without any of them stays whole.
    static QString placeCut(const QString &place);
    // The text of the local map query: what follows the first word "of", or the whole place without one.
    static QString localMapText(const QString &place);

    // Of the global line "Mag: 5.1  Where: PLACE  Time: 12:00": the magnitude ("N/A" reads as 0).
    static std::optional<double> worldMagnitude(const QString &caption);
    // The place without the two blanks before "Time:" (the world magnitude's tool tip).
    static std::optional<QString> worldPlace(const QString &caption);
    // The place with its two blanks (the world map query).
    static std::optional<QString> worldMapText(const QString &caption);
    // Everything after the first "Time:", beginning with its blank.
    static QString worldTime(const QString &caption);
    // The tool tip of the short bar's and the long tag's lines while the world snapshot runs.
    static QString worldToolTip(const QString &caption);

    // The magnitude label: up to four decimals, no trailing zeros ("4.6", "5").
    static QString magnitudeLabel(qint64 fixedMagnitude);

    // 1-based search from a 1-based start; 0 when absent.
    static int inStr(int start, const QString &text, const QString &find);
    // 1-based cut; no result for a negative length.
    static std::optional<QString> mid(const QString &text, int start, int length);
    static QString mid(const QString &text, int start);
};
