#include "core/feeds/FeedValues.h"

#include <charconv>
#include <cmath>

namespace {

qsizetype widened(const char *begin, const char *end, char16_t *out)
{
    for (const char *c = begin; c != end; ++c)
        *out++ = char16_t(*c);
    return qsizetype(end - begin);
}

} // namespace

QString FeedValues::magnitude(double value)
{
    char16_t text[kTextCapacity];
    return QString(reinterpret_cast<const QChar *>(text), writeMagnitude(value, text));
}

QString FeedValues::decimal(double value)
{
    char16_t text[kTextCapacity];
    return QString(reinterpret_cast<const QChar *>(text), writeDecimal(value, text));
}

qsizetype FeedValues::writeMagnitude(double value, char16_t *out)
{
    // Halves round away from zero as the feeds' own titles do (0.85 is "0.9", not the binary "0.8").
    double rounded = std::round(value * 10) / 10;
    if (rounded == 0)
        rounded = 0; // no "-0.0"
    char buffer[kTextCapacity];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    return widened(buffer, result.ptr, out);
}

qsizetype FeedValues::writeDecimal(double value, char16_t *out)
{
    if (value == 0) {
        *out = u'0';
        return 1;
    }
    char buffer[kTextCapacity];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return widened(buffer, result.ptr, out);
}

QString FeedValues::link(const QString &address, const QString &hostRoot)
{
    if (!hostRoot.isEmpty() && hostRoot.endsWith(u'/') && address.startsWith(hostRoot, Qt::CaseInsensitive))
        return address.mid(hostRoot.size());
    return address;
}

std::optional<double> FeedValues::number(QStringView text)
{
    char buffer[64];
    qsizetype n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (n == qsizetype(sizeof buffer)
            || !((u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E'))
            return std::nullopt;
        buffer[n++] = char(u);
    }
    const char *begin = buffer;
    if (n > 1 && buffer[0] == '+' && buffer[1] != '-')
        ++begin;
    double v = 0;
    const auto result = std::from_chars(begin, buffer + n, v, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != buffer + n || !std::isfinite(v))
        return std::nullopt;
    return v;
}
