#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The program's text/number conversions, shared by every reader of settings and page fields.
class TextNumber
{
public:
    // The number at the start of a text (after leading blanks, "." as the decimal point); 0 when there is none.
    static double value(QStringView text);
    // Whether the text starts with a number (after leading blanks).
    static bool startsWithNumber(QStringView text);
    // The number at the start of a text as written, an infinity when it is too large for a double; none when
    // the text does not start with a number.
    static std::optional<double> leading(QStringView text);
    // Rounded to a whole number, ties to even.
    static int roundHalfEven(double v);
    // Number to text with the leading blank before a non-negative number (" 3", "-2", " 4.5").
    static QString withBlank(double v);
    // Number to text without any blank ("3", "4.5").
    static QString plain(double v);
    // A single-precision value as text: up to seven significant digits, no trailing zeros.
    static QString single(float v);
};
