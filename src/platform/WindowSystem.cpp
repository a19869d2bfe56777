#include "platform/WindowSystem.h"

#include "startup/Module1.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void WindowSystem::makeCompact(QWidget *window, bool onTop)
{
    Qt::WindowFlags f = Qt::Window | Qt::FramelessWindowHint;
    if (onTop)
        f |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(f);
}

void WindowSystem::setOnTop(QWidget *window, bool onTop)
{
    if (isOnTop(window) == onTop)
        return;
    // Changing the flags re-creates the native window, which hides it; put it back where it was.
    const QRect place = window->geometry();
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(place);
    if (shown)
        window->show();
}

bool WindowSystem::isOnTop(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void WindowSystem::setOpacity(QWidget *window, int opacity)
{
    window->setWindowOpacity(qBound(0, opacity, 255) / 255.0);
}

int WindowSystem::opacity(const QWidget *window)
{
    return qRound(window->windowOpacity() * 255.0);
}

bool WindowSystem::startSystemMove(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

bool WindowSystem::isWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

QString WindowSystem::waylandNotice()
{
    return QStringLiteral("Wayland: compact windows cannot be placed or kept on top");
}

void WindowSystem::noteLimits(Module1 &m)
{
    if (isWayland() && m.status(1) != waylandNotice())
        m.setStatus(1, waylandNotice());
}
