#pragma once

#include <QColor>

class QPalette;

// The colour of a tag palette number as a window paints it; entry 8 follows the desktop's window background.
class TagColor
{
public:
    static QColor of(int number, const QPalette &palette);
};
