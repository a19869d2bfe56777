#pragma once

#include <QtGlobal>
#include <array>

// One magnitude column of the square bar, in twips inside its panel: nine squares stacked from the bottom
// (square 0), lit up to the magnitude's whole part, the highest lit one only as high as the fraction.
// Magnitudes are fixed point with four decimals, so 4.6 and 4.60001 are the same magnitude.
class SquareColumn
{
public:
    static constexpr int kSquares = 9;
    static constexpr int kHeight = 150;
    static constexpr int kPitch = 168;
    static constexpr int kBottomGap = 160;

    enum class Fill {
        Initial,  // the starting fill and grey border, before the column is first reset
        Blank,    // panel colour, no border: invisible
        Lit,      // its scale step's colour and a grey border
    };
    struct Square
    {
        int top = 0;
        int height = kHeight;
        Fill fill = Fill::Initial;
    };

    explicit SquareColumn(int panelInnerHeight);

    // Fixed point: ten-thousandths.
    static qint64 fixedPoint(double magnitude);
    // The whole part, rounded down, of a fixed-point magnitude.
    static qint64 wholePart(qint64 fixed);

    // Re-stacks the squares, 150 high and 18 apart from the bottom, and blanks them.
    void reset();
    // Lights squares 0..floor(m) and gives the highest lit one the fraction's height. Returns that square
    // (0 when none is lit).
    int draw(qint64 fixedMagnitude);

    const Square &square(int i) const { return m_squares[i]; }
    int topSquare() const { return m_top; }
    // Where the magnitude label goes: its bottom 10 above the top square, 2 from magnitude 9 on, where the
    // column reaches the panel's top.
    int labelTop(int labelHeight, qint64 fixedMagnitude) const;

private:
    int m_innerHeight;
    int m_top = 0;
    std::array<Square, kSquares> m_squares;
};
