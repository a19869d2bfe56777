#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class StatusModel;

// What the compact displays ask of the window system: no frame, the top layer, whole-window opacity,
// a move started by the window system, and a word to the user where the system does not allow these.
class WindowSystem
{
public:
    // A borderless window, topmost or not.
    static void makeCompact(QWidget *window, bool onTop);
    // Into the topmost layer or out of it, without moving or resizing the window.
    static void setOnTop(QWidget *window, bool onTop);
    static bool isOnTop(const QWidget *window);
    // Whole-window opacity 0..255 (needs a compositor on X11; ignored where the system cannot).
    static void setOpacity(QWidget *window, int opacity);
    static int opacity(const QWidget *window);
    // Lets the window system move the window with the pointer. False when it refuses; the caller then
    // moves the window itself.
    static bool startSystemMove(QWidget *window);
    // The usable part of the screen the window is on (where most of it is); empty when there is no screen.
    static QRect screenArea(const QWidget *window);
    // The place nearest to topLeft (the frame's corner, as move() takes it) at which the whole window,
    // frame included, is on that screen. A window larger than the screen keeps its top left corner on it.
    static QPoint keptOnScreen(const QWidget *window, QPoint topLeft);

    // Wayland does not let a program place its own windows or keep them on top.
    static bool isWayland();
    static QString waylandNotice();
    // On Wayland, puts the notice into status panel 1 unless it already stands there.
    static void noteLimits(StatusModel &status);
};
