#pragma once

#include <QRect>

class QWidget;

// The places the windows' behaviour depends on (a compact display's size and the spacing of its parts, the
// alert's size and its two lines, the graph's axes) are designed in twips and set by hand, all through here;
// everything else is left to layouts.
class TwipsPlace
{
public:
    // A rectangle in twips, in pixels.
    static QRect rect(int left, int top, int width, int height);
    // Puts a widget (or a window's client area) there.
    static void place(QWidget *w, int left, int top, int width, int height);
};
