#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Puts a window whose place was read from the settings back on a screen: a stored place can lie beyond every
// screen (another monitor is gone, or the file holds a number nobody wrote).
class ScreenPlace
{
public:
    // The top-left corner nearest to the window's own at which it lies inside one of the areas: the area it
    // overlaps most, or the nearest one when it overlaps none. A window wider or taller than the area keeps the
    // area's left or top edge. With no area the window keeps its place.
    static QPoint within(const QRect &window, const QList<QRect> &areas);
    // The same for the available geometry of the screens (pixels).
    static QPoint onScreen(const QRect &window);
    // The same with the window in twips.
    static QPoint onScreenTwips(const QRect &window);
};
