#include "platform/WindowDrag.h"

#include "platform/WindowSystem.h"

#include <QMouseEvent>
#include <QWidget>

bool WindowDrag::press(const QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_pressed = true;
    m_manual = false;
    m_grab = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
    return true;
}

bool WindowDrag::move(const QMouseEvent *event)
{
    // Only while the left button is held: a move started without a button would never end.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        m_pressed = m_manual = false;
        return false;
    }
    if (!m_manual) {
        if (WindowSystem::startSystemMove(m_window)) {
            // The window system has the pointer now and ends the move itself.
            m_pressed = false;
            return true;
        }
        m_manual = true;
    }
    m_window->move(event->globalPosition().toPoint() - m_grab);
    return true;
}

void WindowDrag::release()
{
    m_pressed = m_manual = false;
}
