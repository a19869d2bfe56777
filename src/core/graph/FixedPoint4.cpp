#include "core/graph/FixedPoint4.h"

#include "core/graph/GraphScale.h"

#include <cmath>

namespace {
// The largest magnitude the 64-bit scaled form holds, with a margin for rounding.
constexpr double kLimit = 9.2e14;
}

std::optional<qint64> FixedPoint4::fromText(const QString &text)
{
    const std::optional<double> v = GraphScale::localeNumber(text);
    if (!v)
        return std::nullopt;
    return fromDouble(*v);
}

std::optional<qint64> FixedPoint4::fromDouble(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > kLimit)
        return std::nullopt;
    return qint64(std::nearbyint(v * Scale)); // default rounding: to nearest, ties to even
}

std::optional<qint64> FixedPoint4::multiply(qint64 a, qint64 b)
{
    const __int128 product = __int128(a) * b;
    __int128 q = product / Scale;
    const __int128 r = product % Scale;
    // Halves to even, for either sign.
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > Scale || (twice == Scale && (q % 2 != 0)))
        q += product < 0 ? -1 : 1;
    if (q > __int128(kLimit * Scale) || q < -__int128(kLimit * Scale))
        return std::nullopt;
    return qint64(q);
}
