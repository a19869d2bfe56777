#include "windows/settings/TagColor.h"

#include "windows/compact/MagnitudeScale.h"

#include <QPalette>

QColor TagColor::of(int number, const QPalette &palette)
{
    const auto rgb = MagnitudeScale::TagPaletteColor(number);
    if (!rgb)
        return palette.color(QPalette::Active, QPalette::Window);
    return QColor(rgb->r, rgb->g, rgb->b);
}
