#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <Qt>

// The Last Events window's rules that need no window: texts it shows and the choices its handlers make.
class MainWindowRules
{
public:
    // The time now as hh:mm:ss, two blanks, then "mmm dd" (month names of the user's language).
    static QString changeStamp(const QDateTime &now);
    // The logo's reveal area, strict on all four sides, in client twips.
    static bool inLogoArea(int xTwips, int yTwips);
    // The column a header click sorts by: the first header whose caption equals the clicked one.
    static int sortColumnFor(const QStringList &captions, int clicked);
    // Every header click flips the order; anything but ascending becomes ascending.
    static Qt::SortOrder flipped(Qt::SortOrder order);
    // "Submit Report" and "View Reports" are offered for events of magnitude 3 or more.
    static bool reportsOffered(const QString &magnitude);
    // Status panel 2 for a selected event.
    static QString coordinatesText(const QString &latitude, const QString &longitude);
    // A position box's caption value: its text, or "N/A" when empty.
    static QString positionOrNA(const QString &text);
};
