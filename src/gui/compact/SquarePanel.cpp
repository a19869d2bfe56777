#include "gui/compact/SquarePanel.h"

#include "gui/Twips.h"
#include "gui/compact/CompactColors.h"
#include "core/feeds/MagnitudeScale.h"
#include "gui/compact/SquareColumn.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
const QColor kBorder(127, 127, 127);
}

SquarePanel::SquarePanel(const SquareColumn &local, const SquareColumn &world, QWidget *parent)
    : QWidget(parent), m_local(local), m_world(world)
{
}

const SquareColumn &SquarePanel::column(int which) const
{
    return which == World ? m_world : m_local;
}

QRect SquarePanel::squareRect(int which, int i) const
{
    const SquareColumn::Square &s = column(which).square(i);
    const int left = which == World ? kWorldLeft : kLocalLeft;
    const int top = Twips::px(s.top);
    const int bottom = Twips::px(s.top + s.height);
    if (bottom <= top)
        return QRect();
    return QRect(Twips::px(left), top, Twips::px(kSquareWidth), bottom - top);
}

QRect SquarePanel::strip(int which) const
{
    const int left = which == World ? kWorldLeft : kLocalLeft;
    return QRect(Twips::px(left), 0, Twips::px(kSquareWidth) + 1, height());
}

void SquarePanel::columnChanged(int which)
{
    update(strip(which));
}

void SquarePanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    for (int which : {Local, World}) {
        if (!event->rect().intersects(strip(which)))
            continue;
        const SquareColumn &c = column(which);
        for (int i = 0; i < SquareColumn::kSquares; ++i) {
            const QRect r = squareRect(which, i);
            const SquareColumn::Square &s = c.square(i);
            if (r.isEmpty() || s.fill == SquareColumn::Fill::Blank)
                continue;
            QColor fill = CompactColors::system(CompactColors::Highlight);
            if (s.fill == SquareColumn::Fill::Lit) {
                const auto rgb = MagnitudeScale::squareColor(i);
                fill = QColor(rgb->r, rgb->g, rgb->b);
            }
            p.fillRect(r, fill);
            p.setPen(kBorder);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}
