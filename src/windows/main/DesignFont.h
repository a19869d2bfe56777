#pragma once

#include <QFont>

// The fonts the window designs name, with sensible stand-ins where those families are not installed.
class DesignFont
{
public:
    // The dialog font: the desktop's own family at the design's size.
    static QFont standard();
    static QFont arial(qreal pointSize, bool bold = false);
    static QFont arialNarrow(qreal pointSize, bool bold = false);
};
