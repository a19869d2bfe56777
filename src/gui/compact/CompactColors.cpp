#include "gui/compact/CompactColors.h"

#include "core/feeds/MagnitudeScale.h"

#include <QApplication>
#include <QPalette>

QColor CompactColors::system(System which)
{
    const QPalette p = QApplication::palette();
    switch (which) {
    case Desktop:
        return p.color(QPalette::Active, QPalette::Window);
    case ActiveCaption:
    case Highlight:
        return p.color(QPalette::Active, QPalette::Highlight);
    case InactiveBorder:
        return p.color(QPalette::Active, QPalette::Mid);
    case ActiveBorder:
        return p.color(QPalette::Active, QPalette::Button);
    case InactiveCaptionText:
        return p.color(QPalette::Inactive, QPalette::HighlightedText);
    }
    return Qt::black;
}

QColor CompactColors::tag(int colourNumber)
{
    const auto c = MagnitudeScale::tagPaletteColor(colourNumber);
    if (!c)
        return system(Desktop);
    return QColor(c->r, c->g, c->b);
}
