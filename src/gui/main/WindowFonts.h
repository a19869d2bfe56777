#pragma once

#include <QFont>

// The fonts the windows are laid out for, with sensible stand-ins where those families are not installed.
class WindowFonts
{
public:
    // The dialog font: the desktop's own family at the windows' size.
    static QFont standard();
    static QFont arial(qreal pointSize, bool bold = false);
    static QFont arialNarrow(qreal pointSize, bool bold = false);
};
