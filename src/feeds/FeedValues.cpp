#include "feeds/FeedValues.h"

#include <charconv>
#include <cmath>

namespace {

QString fromChars(const char *begin, const char *end)
{
    return QString::fromLatin1(begin, qsizetype(end - begin));
}

} // namespace

QString FeedValues::magnitude(double value)
{
    // Halves round away from zero as the feeds' own titles do (0.85 is "0.9", not the binary "0.8").
    double rounded = std::round(value * 10) / 10;
    if (rounded == 0)
        rounded = 0; // no "-0.0"
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    return fromChars(buffer, result.ptr);
}

QString FeedValues::decimal(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return fromChars(buffer, result.ptr);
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
