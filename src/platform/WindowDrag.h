#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Dragging a borderless window by its background: the window system moves it when it will, otherwise the
// window follows the pointer until the button is released.
class WindowDrag
{
public:
    explicit WindowDrag(QWidget *window) : m_window(window) {}

    // Feed the mouse events of the parts the window can be dragged by. True when the event was used.
    bool press(const QMouseEvent *event);
    bool move(const QMouseEvent *event);
    void release();
    bool dragging() const { return m_manual; }

private:
    QWidget *m_window;
    bool m_pressed = false;
    bool m_manual = false;
    QPoint m_grab; // pointer position minus the window's top-left corner
};
