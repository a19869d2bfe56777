#include "windows/compact/CompactIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

void drawGlobe(QPainter &p, bool grey)
{
    const QColor sea = grey ? QColor(150, 150, 150) : QColor(40, 90, 220);
    const QColor land = grey ? QColor(205, 205, 205) : QColor(240, 215, 40);
    const QColor rim = grey ? QColor(100, 100, 100) : QColor(20, 40, 120);
    const QRectF ball(0.5, 0.5, 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(ball);
    QPainterPath clip;
    clip.addEllipse(ball);
    p.setClipPath(clip);
    p.setBrush(land);
    // Two continents and an island.
    QPainterPath west;
    west.moveTo(2, 3);
    west.cubicTo(5, 1, 7, 3, 6, 6);
    west.cubicTo(5, 8, 7, 10, 5, 13);
    west.cubicTo(3, 11, 1, 8, 2, 3);
    p.drawPath(west);
    QPainterPath east;
    east.moveTo(8, 2);
    east.cubicTo(11, 2, 14, 5, 12, 7);
    east.cubicTo(10, 8, 11, 10, 9, 9);
    east.cubicTo(8, 7, 7, 4, 8, 2);
    p.drawPath(east);
    p.drawEllipse(QRectF(10, 10, 2.5, 2));
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, 1));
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
