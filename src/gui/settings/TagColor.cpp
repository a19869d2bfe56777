#include "gui/settings/TagColor.h"

#include "core/feeds/MagnitudeScale.h"

#include <QPalette>

QColor TagColor::of(int number, const QPalette &palette)
{
    const auto rgb = MagnitudeScale::tagPaletteColor(number);
    if (!rgb)
        return palette.color(QPalette::Active, QPalette::Window);
    return QColor(rgb->r, rgb->g, rgb->b);
}
