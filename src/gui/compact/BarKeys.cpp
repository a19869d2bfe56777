#include "gui/compact/BarKeys.h"

#include <Qt>

BarKeys::Effect BarKeys::apply(int key, int step, int width, int screenWidth, int &top, int &left)
{
    switch (key) {
    case Qt::Key_Up:
        top -= step;
        return Effect::Placed;
    case Qt::Key_Down:
        top += step;
        return Effect::Placed;
    case Qt::Key_Left:
        left -= step;
        return Effect::Placed;
    case Qt::Key_Right:
        left += step;
        return Effect::Placed;
    case Qt::Key_S:
        return Effect::Narrower;
    case Qt::Key_E:
        return Effect::Wider;
    case Qt::Key_C:
        left = screenWidth / 2 - width / 2;
        return Effect::Placed;
    case Qt::Key_L:
        left = 0;
        return Effect::Placed;
    case Qt::Key_R:
        left = screenWidth - width;
        return Effect::Placed;
    case Qt::Key_W:
        return Effect::HomePage;
    default:
        return Effect::None;
    }
}
