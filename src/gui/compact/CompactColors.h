#pragma once

#include <QColor>

// The desktop scheme's colours the compact displays use, taken from the application's palette, and the tag
// palette's colours as QColor.
class CompactColors
{
public:
    enum System {
        Desktop = 1,            // desktop background
        ActiveCaption = 2,      // active title bar
        InactiveBorder = 3,     // frame lines
        ActiveBorder = 10,      // active window border
        Highlight = 13,         // selection highlight
        InactiveCaptionText = 19, // text on a title bar
    };
    static QColor system(System which);
    // Palette entry of a colour number; entry 8 is the desktop background.
    static QColor tag(int colourNumber);
    static QColor rgb(int r, int g, int b) { return QColor(r, g, b); }
};
