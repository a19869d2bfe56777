#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

// Whether a window can be shown whole on a screen of a given size: checked on its widgets after it is resized to
// fit, so that nothing is cut off by its parent, covers a sibling, or shows less of its text than it needs.
namespace WindowFit {

// The problems found, one line each naming the widget ("objectName (Class)"); empty when the window fits.
// A label with text that lies above a picture (a label showing an image, or a widget painting all of itself)
// is drawn on it on purpose and does not count as overlapping it.
// `screen` is in logical pixels (a 1920×1080 screen at scale 2 is 960×540); `frame` is kept free for the title bar.
QStringList problems(QWidget *window, QSize screen, int frame = 32);

// The screens every window must fit: 1366×768 at scale 1 and 1920×1080 at scale 2, in logical pixels.
QSize screenForScale(qreal scale);

} // namespace WindowFit
