#include "feeds/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Up to 15 digits an integer is exact in a double and a decimal reads back from its double unchanged, so
// the shortest form of such a field is its own digits without the zeros at either end.
constexpr int kPlainDigits = 15;

constexpr double kPowersOfTen[kPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Below this an integer m is exact and fl(fl(m / 10) * 10) == m, so round() of it is m as well.
constexpr std::uint64_t kExactTenths = 1'000'000'000'000ULL;

} // namespace

bool NumberText::write(QStringView field, Form form)
{
    if (!writePlain(field, form)) {
        const std::optional<double> v = FeedValues::number(field);
        if (!v)
            return false;
        m_size = form == Magnitude ? FeedValues::writeMagnitude(*v, m_text.data())
                                   : FeedValues::writeDecimal(*v, m_text.data());
    }
    // Mostly the field is in its shortest form already, or has zeros after it: a view of the page spares the
    // table a copy.
    const char16_t *const own = m_text.data();
    const bool sameStart = m_size <= field.size() && std::equal(own, own + m_size, field.utf16());
    m_view = sameStart ? field.first(m_size) : QStringView(own, m_size);
    return true;
}

bool NumberText::writePlain(QStringView field, Form form)
{
    const char16_t *at = field.utf16();
    const char16_t *const end = at + field.size();
    bool negative = false;
    if (at != end && (*at == u'-' || *at == u'+')) {
        negative = *at == u'-';
        ++at;
    }
    const char16_t *const whole = at;
    const char16_t *point = nullptr;
    std::uint64_t mantissa = 0;
    int digits = 0;
    for (; at != end; ++at) {
        const unsigned digit = unsigned(*at) - u'0';
        if (digit < 10) {
            mantissa = mantissa * 10 + digit;
            ++digits;
        } else if (*at == u'.' && !point) {
            point = at;
        } else {
            return false;
        }
    }
    if (!point)
        point = end;
    // "5." and ".5" are numbers too, but rare enough for the long way.
    if (point == whole || point == end - 1 || digits > kPlainDigits)
        return false;
    const int fractionDigits = point == end ? 0 : int(end - point - 1);

    char16_t *out = m_text.data();
    if (form == Magnitude) {
        double tenths;
        if (fractionDigits == 1 && mantissa < kExactTenths) {
            // The double nearest m/10, times ten, rounds back to m: nothing to compute.
            tenths = double(mantissa);
        } else {
            // Both operands exact, so the quotient is the correctly rounded value the general reader gives.
            const double value = double(mantissa) / kPowersOfTen[fractionDigits];
            tenths = std::round((negative ? -value : value) * 10);
            // Below this the double nearest a tenth lies well within a twentieth of it: its digits are the
            // tenth's.
            if (!(std::fabs(tenths) < 1e14))
                return false;
        }
        if (tenths == 0) {
            out[0] = u'0';
            out[1] = u'.';
            out[2] = u'0';
            m_size = 3;
            return true;
        }
        std::uint64_t t = std::uint64_t(std::fabs(tenths));
        char16_t reversed[16];
        int n = 0;
        while (t > 0 || n < 2) {
            reversed[n++] = char16_t(u'0' + t % 10);
            t /= 10;
        }
        if (negative)
            *out++ = u'-';
        while (n > 1)
            *out++ = reversed[--n];
        *out++ = u'.';
        *out++ = reversed[0];
        m_size = out - m_text.data();
        return true;
    }

    if (mantissa == 0) {
        m_text[0] = u'0';
        m_size = 1;
        return true;
    }
    const char16_t *first = whole;
    while (first != point && *first == u'0')
        ++first;
    const char16_t *last = end;
    if (point != end) {
        while (last[-1] == u'0')
            --last;
        if (last == point + 1)
            last = point;
    }
    if (negative)
        *out++ = u'-';
    if (first == point)
        *out++ = u'0';
    // Fields are a few characters: a loop beats a call to memmove.
    for (const char16_t *c = first; c != last; ++c)
        *out++ = *c;
    m_size = out - m_text.data();
    return true;
}
