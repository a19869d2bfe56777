#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Decimal numbers with four places, held as a 64-bit integer scaled by 10,000 (the graph's coordinates and margin).
class FixedPoint4
{
public:
    static constexpr qint64 Scale = 10000;

    // A number written by the locale's rules (the C rules are accepted too, since pages use "."); nothing when
    // the text is no number or does not fit.
    static std::optional<qint64> fromText(const QString &text);
    // Rounded to four places, halves to the even neighbour; nothing when it does not fit.
    static std::optional<qint64> fromDouble(double v);
    // The product of two, rounded to four places.
    static std::optional<qint64> multiply(qint64 a, qint64 b);
    static double toDouble(qint64 v) { return double(v) / Scale; }
};
