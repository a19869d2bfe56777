#include "platform/WindowSystem.h"

#include "core/status/StatusModel.h"

#include <QGuiApplication>
#include <QScreen>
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

QRect WindowSystem::screenArea(const QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint WindowSystem::keptOnScreen(const QWidget *window, QPoint topLeft)
{
    const QRect area = screenArea(window);
    if (area.isEmpty())
        return topLeft;
    const QSize frame = window->frameGeometry().size();
    const int x = qMax(area.left(), qMin(topLeft.x(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(topLeft.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

bool WindowSystem::isWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

QString WindowSystem::waylandNotice()
{
    return QStringLiteral("Wayland: compact windows cannot be placed or kept on top");
}

void WindowSystem::noteLimits(StatusModel &status)
{
    if (isWayland() && status.status(1) != waylandNotice())
        status.setStatus(1, waylandNotice());
}
