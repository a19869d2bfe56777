#include "gui/compact/CompactIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

void drawGlobe(QPainter &p, bool grey)
{
    const QColor sea = grey ? QColor(140, 140, 140) : QColor(30, 100, 230);
    const QColor deep = grey ? QColor(95, 95, 95) : QColor(10, 45, 150);
    const QColor land = grey ? QColor(215, 215, 215) : QColor(250, 220, 40);
    const QRectF ball(0.5, 0.5, 13, 13);
    QRadialGradient shade(QPointF(5, 4.5), 9);
    shade.setColorAt(0, sea.lighter(130));
    shade.setColorAt(1, deep);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(ball);
    QPainterPath clip;
    clip.addEllipse(ball);
    p.setClipPath(clip);
    p.setBrush(land);
    // The Americas on the left, Europe and Africa on the right.
    QPainterPath americas;
    americas.moveTo(2.5, 2.5);
    americas.cubicTo(4.5, 1.5, 6.5, 2.5, 6, 4.5);
    americas.cubicTo(5.5, 5.5, 4.5, 5.8, 5, 7);
    americas.cubicTo(6.5, 8, 6.5, 10, 5.2, 12.5);
    americas.cubicTo(4.2, 11, 4, 9.5, 3.6, 8.4);
    americas.cubicTo(2.2, 7.5, 1.2, 5.5, 2.5, 2.5);
    p.drawPath(americas);
    QPainterPath oldWorld;
    oldWorld.moveTo(8.5, 1.8);
    oldWorld.cubicTo(10.5, 1.5, 12.5, 3, 12.8, 4.5);
    oldWorld.cubicTo(11.5, 5, 10.5, 5.2, 10.8, 6.3);
    oldWorld.cubicTo(12.2, 7, 11.8, 9.5, 10, 11.5);
    oldWorld.cubicTo(9, 10, 8.8, 8.5, 8.2, 7.2);
    oldWorld.cubicTo(7.6, 6, 8.6, 5, 8.2, 4);
    oldWorld.cubicTo(7.8, 3.2, 7.9, 2.3, 8.5, 1.8);
    p.drawPath(oldWorld);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(deep, 0.8));
    p.drawEllipse(ball);
}

void drawBurst(QPainter &p, bool grey)
{
    const QColor fill = grey ? QColor(200, 200, 200) : QColor(255, 220, 0);
    const QColor edge = grey ? QColor(150, 150, 150) : QColor(200, 110, 0);
    QPolygonF star;
    const int points = 9;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 7.6 : (i % 4 == 1 ? 3.2 : 4.2);
        const qreal a = M_PI * i / points - M_PI / 2;
        star << QPointF(8 + r * qCos(a), 8 + r * qSin(a));
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPolygon(star);
}

} // namespace

QPixmap CompactIcons::icon(int index, qreal devicePixelRatio)
{
    const bool globe = index == Globe || index == GreyGlobe;
    const int side = globe ? 14 : 16;
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (globe)
        drawGlobe(p, index == GreyGlobe);
    else
        drawBurst(p, index == GreyBurst);
    return pm;
}
