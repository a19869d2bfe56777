#include "gui/tray/TrayIconPicture.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <optional>

namespace {
// Tray hosts ask for 16 to 48 pixels, and more on dense screens.
constexpr int kSides[] = {16, 22, 24, 32, 48, 64};

std::optional<double> magnitudeOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

QImage TrayIconPicture::draw(const QString &magnitude, int side)
{
    const auto value = magnitudeOf(magnitude);
    if (!value || side <= 0)
        return QImage();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ground = groundFor(*value);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    const qreal corner = side / 6.0;
    painter.drawRoundedRect(QRectF(0, 0, side, side), corner, corner);

    const QString text = label(*value);
    QFont font;
    font.setBold(true);
    font.setPixelSize(std::max(6, int(side * (text.size() > 2 ? 0.5 : 0.62))));
    painter.setFont(font);
    // Dark text on the light grounds, white on the dark ones.
    painter.setPen(ground.lightnessF() > 0.55 ? Qt::black : Qt::white);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
    return image;
}

QIcon TrayIconPicture::icon(const QString &magnitude, const QIcon &programIcon)
{
    if (!magnitudeOf(magnitude))
        return programIcon;
    QIcon icon;
    for (int side : kSides)
        icon.addPixmap(QPixmap::fromImage(draw(magnitude, side)));
    return icon;
}

QColor TrayIconPicture::groundFor(double magnitude)
{
    if (magnitude < 3.0)
        return QColor(46, 160, 67);
    if (magnitude < 5.0)
        return QColor(240, 200, 40);
    if (magnitude < 6.0)
        return QColor(240, 130, 20);
    return QColor(200, 30, 30);
}

QString TrayIconPicture::label(double magnitude)
{
    const double tenths = std::round(magnitude * 10.0) / 10.0;
    // Ten and above: no room for the decimal.
    if (std::fabs(tenths) >= 10.0)
        return QString::number(std::lround(tenths));
    return QString::number(tenths, 'f', 1);
}
