#include "gui/compact/SquareColumn.h"

#include <cmath>

namespace {
constexpr qint64 kOne = 10000;
}

SquareColumn::SquareColumn(int panelInnerHeight) : m_innerHeight(panelInnerHeight)
{
    // Until the first reset all nine lie on top of each other at the bottom place.
    for (Square &s : m_squares)
        s.top = m_innerHeight - kBottomGap;
}

qint64 SquareColumn::fixedPoint(double magnitude)
{
    return qint64(std::llround(magnitude * double(kOne)));
}

qint64 SquareColumn::wholePart(qint64 fixed)
{
    qint64 q = fixed / kOne;
    if (fixed % kOne != 0 && fixed < 0)
        --q;
    return q;
}

void SquareColumn::reset()
{
    m_squares[0].top = m_innerHeight - kBottomGap;
    m_squares[0].height = kHeight;
    m_squares[0].fill = Fill::Blank;
    for (int i = 1; i < kSquares; ++i) {
        m_squares[i].top = m_squares[i - 1].top - kPitch;
        m_squares[i].height = m_squares[0].height;
        m_squares[i].fill = Fill::Blank;
    }
}

int SquareColumn::draw(qint64 fixedMagnitude)
{
    const qint64 whole = wholePart(fixedMagnitude);
    int top = -1;
    for (int i = kSquares - 1; i >= 0; --i) {
        if (i > whole) {
            m_squares[i].fill = Fill::Blank;
            continue;
        }
        m_squares[i].fill = Fill::Lit;
        if (top < 0)
            top = i;
    }
    m_top = top < 0 ? 0 : top;
    const qint64 fraction = fixedMagnitude - whole * kOne;
    m_squares[m_top].height = int((kHeight * fraction + kOne / 2) / kOne);
    return m_top;
}

int SquareColumn::labelTop(int labelHeight, qint64 fixedMagnitude) const
{
    const int gap = fixedMagnitude < 9 * kOne ? 10 : 2;
    return m_squares[m_top].top - labelHeight - gap;
}
