#include "gui/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kTwipsPerPixel = 15;

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// How far the window's centre lies outside the area, squared.
qint64 distance(const QRect &window, const QRect &area)
{
    const qint64 cx = qint64(window.x()) + window.width() / 2;
    const qint64 cy = qint64(window.y()) + window.height() / 2;
    const qint64 dx = cx < area.left() ? area.left() - cx : cx > area.right() ? cx - area.right() : 0;
    const qint64 dy = cy < area.top() ? area.top() - cy : cy > area.bottom() ? cy - area.bottom() : 0;
    return dx * dx + dy * dy;
}

int fit(int position, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return qBound(areaStart, position, areaStart + areaLength - length);
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen *s : QGuiApplication::screens())
        areas << s->availableGeometry();
    return areas;
}

} // namespace

QPoint ScreenPlace::within(const QRect &window, const QList<QRect> &areas)
{
    if (areas.isEmpty())
        return window.topLeft();
    const QRect *best = nullptr;
    qint64 bestOverlap = 0;
    for (const QRect &a : areas) {
        const qint64 o = overlap(window, a);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = &a;
        }
    }
    if (!best) {
        qint64 nearest = 0;
        for (const QRect &a : areas) {
            const qint64 d = distance(window, a);
            if (!best || d < nearest) {
                nearest = d;
                best = &a;
            }
        }
    }
    return QPoint(fit(window.x(), window.width(), best->x(), best->width()),
                  fit(window.y(), window.height(), best->y(), best->height()));
}

QPoint ScreenPlace::onScreen(const QRect &window)
{
    return within(window, screenAreas());
}

QPoint ScreenPlace::onScreenTwips(const QRect &window)
{
    QList<QRect> areas = screenAreas();
    for (QRect &a : areas)
        a = QRect(a.x() * kTwipsPerPixel, a.y() * kTwipsPerPixel, a.width() * kTwipsPerPixel,
                  a.height() * kTwipsPerPixel);
    return within(window, areas);
}
