#pragma once

#include <QPixmap>

// The square bar's column icons, drawn here: 1 a globe in colour, 2 the same in greys (14 x 14);
// 3 a yellow burst, 4 the same in light grey (16 x 16), on transparent ground.
class CompactIcons
{
public:
    enum Icon { Globe = 1, GreyGlobe = 2, Burst = 3, GreyBurst = 4 };
    static QPixmap icon(int index, qreal devicePixelRatio = 1.0);
};
