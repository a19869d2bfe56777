#include "gui/hitmap/HitMapView.h"

#include "core/stores/HitMap.h"
#include "core/feeds/MagnitudeScale.h"

#include <QLabel>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QColor kLightGrey(192, 192, 192);
// Neither white nor any colour of the scale, so the read-back never mistakes them for a dash.
const QColor kFrame(0, 0, 160);
const QColor kArrowDisc(255, 136, 0);
// The picture sits inside a one-pixel border.
constexpr int kInset = 1;

QImage makeArrow()
{
    QImage image(HitMap::kArrowSize, HitMap::kArrowSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(kArrowDisc);
    p.drawEllipse(0, 0, 15, 15);
    p.setBrush(Qt::white);
    // An arrow pointing left, at the dash's end.
    const QPoint arrow[] = {{2, 8}, {7, 3}, {7, 6}, {13, 6}, {13, 10}, {7, 10}, {7, 13}};
    p.drawPolygon(arrow, 7);
    return image;
}

} // namespace

HitMapView::HitMapView(HitMap &hits, QWidget *parent)
    : QWidget(parent),
      m_hits(hits),
      m_picture(QStringLiteral(":/stores/worldmap.png")),
      m_arrow(makeArrow()),
      m_hover(new QLabel(this))
{
    setFixedSize(kBoxWidth, kBoxHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hover->setObjectName(QStringLiteral("hoverLabel"));
    m_hover->setFixedSize(25, 9);
    m_hover->hide();
    connect(&m_hits, &HitMap::changed, this, &HitMapView::refresh);
    refresh();
}

void HitMapView::drawBase()
{
    m_base = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    m_base.fill(Qt::white);
    QPainter p(&m_base);
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    p.setPen(kLightGrey);
    p.drawLine(0, HitMap::kEquatorY, 389, HitMap::kEquatorY);
    for (const int left : HitMap::kBandLeft)
        p.drawRect(left, HitMap::kBandTop, HitMap::kBandWidth - 1, HitMap::kBandHeight - 1);
    m_drawn = 0;
}

void HitMapView::refresh()
{
    const auto &markers = m_hits.markers();
    if (m_base.isNull() || markers.size() < m_drawn) {
        drawBase();
        if (m_frame >= int(markers.size()))
            m_frame = -1;
    }
    if (m_drawn < markers.size()) {
        QPainter p(&m_base);
        for (; m_drawn < markers.size(); ++m_drawn) {
            const HitMap::Marker &mk = markers[m_drawn];
            const auto rgb = MagnitudeScale::magnitudeColor(mk.step);
            if (!rgb)
                continue;
            p.setPen(QColor(rgb->r, rgb->g, rgb->b));
            p.drawLine(mk.left, mk.top, mk.left + HitMap::kBandWidth - 1, mk.top);
        }
    }
    m_image = m_base.copy();
    QPainter p(&m_image);
    if (m_frame >= 0 && m_frame < int(markers.size())) {
        const HitMap::Marker &mk = markers[std::size_t(m_frame)];
        p.setPen(kFrame);
        p.drawRect(mk.left - 1, mk.top - 1, HitMap::kBandWidth - 1, 2);
    }
    if (m_arrowVisible && m_hits.hasArrow())
        p.drawImage(m_hits.arrowPosition(), m_arrow);
    p.end();
    update();
}

void HitMapView::showFrame(int marker)
{
    m_frame = marker;
    refresh();
}

void HitMapView::hideFrame()
{
    showFrame(-1);
}

void HitMapView::setArrowVisible(bool on)
{
    m_arrowVisible = on;
    refresh();
}

QString HitMapView::readBack(const QPoint &at) const
{
    if (!m_image.rect().contains(at))
        return QString();
    const QColor c = m_image.pixelColor(at);
    const QString hex = MagnitudeScale::hexText(MagnitudeScale::Rgb{c.red(), c.green(), c.blue()});
    const int step = MagnitudeScale::magnitudeFromColor(hex);
    if (step == MagnitudeScale::NoEvent)
        return QString();
    return QStringLiteral("~ ") + QString::number(step == MagnitudeScale::NotAScaleColour ? 0 : step);
}

void HitMapView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint() - QPoint(kInset, kInset);
    const QString text = readBack(at);
    if (text.isEmpty())
        return;
    m_hover->setToolTip(text);
    m_hover->move(at.x() - 20 + kInset, at.y() - 20 + kInset);
    m_hover->show();
    emit magnitudeRead(text);
}

bool HitMapView::event(QEvent *event)
{
    // Only the arrow has a tooltip: the newest hit's magnitude.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QRect arrow(m_hits.arrowPosition() + QPoint(kInset, kInset), m_arrow.size());
        if (m_arrowVisible && m_hits.hasArrow() && arrow.contains(help->pos()))
            QToolTip::showText(help->globalPos(), m_hits.arrowToolTip(), this, arrow);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void HitMapView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.drawImage(kInset, kInset, m_image);
}
