#include "core/feeds/NumberText.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Up to 15 digits an integer is exact in a double and a decimal reads back from its double unchanged, so
// the shortest form of such a field is its own digits without the zeros at either end.
constexpr int kPlainDigits = 15;
// Fields the short way takes: fifteen digits and a point.
constexpr qsizetype kPlainChars = 16;

constexpr double kPowersOfTen[kPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Below this an integer m is exact and fl(fl(m / 10) * 10) == m, so round() of it is m as well: true of
// every mantissa of up to 12 digits.
constexpr std::uint64_t kExactTenths = 1'000'000'000'000ULL;
constexpr int kExactTenthsDigits = 12;

// One bit per character of the field (at most kPlainChars): digits, zeros and points.
struct Classes
{
    unsigned digits = 0;
    unsigned zeros = 0;
    unsigned points = 0;
};

Classes classify(const char16_t *p, qsizetype n)
{
    Classes c;
    for (qsizetype k = 0; k < n; ++k) {
        const unsigned bit = 1u << k;
        if (unsigned(p[k]) - u'0' < 10)
            c.digits |= bit;
        if (p[k] == u'0')
            c.zeros |= bit;
        if (p[k] == u'.')
            c.points |= bit;
    }
    return c;
}

// The digits of the field without its point, as an integer.
std::uint64_t mantissaOf(const char16_t *begin, const char16_t *end)
{
    std::uint64_t mantissa = 0;
    for (const char16_t *c = begin; c != end; ++c) {
        if (*c != u'.')
            mantissa = mantissa * 10 + (*c - u'0');
    }
    return mantissa;
}

} // namespace

bool NumberText::write(QStringView field, Form form)
{
    const char16_t *const p = field.utf16();
    const qsizetype n = field.size();
    // Most magnitudes are "d.d", already in the record's form.
    if (form == Magnitude && n == 3 && unsigned(p[0]) - u'0' < 10 && p[1] == u'.' && unsigned(p[2]) - u'0' < 10) {
        m_view = field;
        return true;
    }
    return writePlain(field, form) || writeRead(field, form);
}

bool NumberText::writeRead(QStringView field, Form form)
{
    const std::optional<double> v = FeedValues::number(field);
    if (!v)
        return false;
    m_size = form == Magnitude ? FeedValues::writeMagnitude(*v, m_text.data()) : FeedValues::writeDecimal(*v, m_text.data());
    viewIfSameStart(field);
    return true;
}

void NumberText::viewIfSameStart(QStringView field)
{
    // A view of the page spares the table a copy. Texts are a few characters: a loop beats memcmp.
    const char16_t *const own = m_text.data();
    const char16_t *const text = field.utf16();
    bool same = m_size <= field.size();
    for (qsizetype k = 0; k < m_size && same; ++k)
        same = own[k] == text[k];
    m_view = same ? field.first(m_size) : QStringView(own, m_size);
}

bool NumberText::writePlain(QStringView field, Form form)
{
    const qsizetype n = field.size();
    if (n == 0 || n > kPlainChars)
        return false;
    const char16_t *const begin = field.utf16();
    const bool negative = begin[0] == u'-';
    const bool plus = begin[0] == u'+';
    const int whole = negative || plus ? 1 : 0;
    const Classes c = classify(begin, n);
    // Every character after the sign a digit or the point, one point at most.
    const unsigned rest = ((1u << n) - 1) & ~((1u << whole) - 1);
    if ((c.digits | c.points) != rest || (c.points & (c.points - 1)) != 0)
        return false;
    const int point = c.points != 0 ? std::countr_zero(c.points) : int(n);
    // "5." and ".5" are numbers too, but rare enough for the long way.
    if (point == whole || point == n - 1)
        return false;
    const int digits = int(n) - whole - (c.points != 0);
    if (digits > kPlainDigits)
        return false;
    const unsigned nonZero = c.digits & ~c.zeros;
    // The integer digits as the text writes them: no zeros before them, but a "0" before the point.
    const bool plainWhole = (c.zeros >> whole & 1) == 0 || point - whole == 1;

    char16_t *out = m_text.data();
    if (form == Magnitude) {
        double tenths;
        if (point == n - 2 && digits <= kExactTenthsDigits) {
            // The double nearest m/10, times ten, rounds back to m: nothing to compute, and the text is the
            // field's own unless a sign or zeros differ.
            if (!plus && plainWhole && (nonZero != 0 || !negative)) {
                m_view = field;
                return true;
            }
            tenths = double(mantissaOf(begin + whole, begin + n));
        } else {
            const std::uint64_t mantissa = mantissaOf(begin + whole, begin + n);
            if (point == n - 2 && mantissa < kExactTenths) {
                tenths = double(mantissa);
            } else {
                // Both operands exact, so the quotient is the correctly rounded value the general reader gives.
                const int fractionDigits = point == n ? 0 : int(n) - point - 1;
                const double value = double(mantissa) / kPowersOfTen[fractionDigits];
                tenths = std::round((negative ? -value : value) * 10);
                // Below this the double nearest a tenth lies well within a twentieth of it: its digits are the
                // tenth's.
                if (!(std::fabs(tenths) < 1e14))
                    return false;
            }
        }
        if (tenths == 0) {
            out[0] = u'0';
            out[1] = u'.';
            out[2] = u'0';
            m_size = 3;
        } else {
            std::uint64_t t = std::uint64_t(std::fabs(tenths));
            char16_t reversed[16];
            int k = 0;
            while (t > 0 || k < 2) {
                reversed[k++] = char16_t(u'0' + t % 10);
                t /= 10;
            }
            if (negative)
                *out++ = u'-';
            while (k > 1)
                *out++ = reversed[--k];
            *out++ = u'.';
            *out++ = reversed[0];
            m_size = out - m_text.data();
        }
        viewIfSameStart(field);
        return true;
    }

    if (nonZero == 0) {
        if (whole == 0) {
            m_view = field.first(1);
            return true;
        }
        m_text[0] = u'0';
        m_size = 1;
        m_view = QStringView(m_text.data(), 1);
        return true;
    }
    // Past the point, zeros at the end go, and the point with them when nothing is left after it.
    int last = int(n);
    if (c.points != 0) {
        const int lastNonZero = 31 - std::countl_zero(nonZero);
        last = lastNonZero > point ? lastNonZero + 1 : point;
    }
    // The shortest form is the field up to its last digit that counts, unless a sign or zeros differ.
    if (!plus && plainWhole) {
        m_view = field.first(last);
        return true;
    }
    // The first character that is no zero: a digit, or the point.
    const int first = std::countr_zero(rest & ~c.zeros);
    if (negative)
        *out++ = u'-';
    if (first == point)
        *out++ = u'0';
    // Fields are a few characters: a loop beats a call to memmove.
    for (const char16_t *k = begin + first; k != begin + last; ++k)
        *out++ = *k;
    m_size = out - m_text.data();
    m_view = QStringView(m_text.data(), m_size);
    return true;
}
