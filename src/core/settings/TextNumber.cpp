#include "core/settings/TextNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Length of the leading decimal number of s starting at i (sign, digits, one ".", digits, exponent).
int numberLength(QStringView s, int i)
{
    const int start = i;
    const int n = int(s.size());
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        int expDigits = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i - start;
}

int skipBlanks(QStringView s)
{
    int i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    return i;
}

} // namespace

double TextNumber::value(QStringView text)
{
    const std::optional<double> v = leading(text);
    return v && std::isfinite(*v) ? *v : 0.0;
}

std::optional<double> TextNumber::leading(QStringView text)
{
    const int i = skipBlanks(text);
    const int len = numberLength(text, i);
    if (len == 0)
        return std::nullopt;
    const QStringView number = text.mid(i, len);
    // The number is plain ASCII: read as bytes it needs none of the locale's machinery, which costs more than
    // a page's scan when every row's magnitude is read. Same result, rounding included.
    char bytes[64];
    if (len < int(sizeof bytes)) {
        int n = 0;
        for (int k = number.front() == u'+' ? 1 : 0; k < len; ++k)
            bytes[n++] = char(number[k].unicode());
        double v = 0;
        const auto [end, error] = std::from_chars(bytes, bytes + n, v);
        if (error == std::errc() && end == bytes + n)
            return v;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    // The digits were checked above: what fails is a number beyond the doubles, far below them (zero) or above
    // them (an infinity).
    const bool negative = number.startsWith(u'-');
    if (v == 0.0)
        return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

bool TextNumber::startsWithNumber(QStringView text)
{
    return numberLength(text, skipBlanks(text)) > 0;
}

int TextNumber::roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

QString TextNumber::plain(double v)
{
    return QString::number(v, 'g', 15);
}

QString TextNumber::single(float v)
{
    return QString::number(double(v), 'g', 7);
}

QString TextNumber::withBlank(double v)
{
    const QString s = plain(v);
    return v >= 0 ? QLatin1Char(' ') + s : s;
}
