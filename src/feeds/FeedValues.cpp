#include "feeds/FeedValues.h"

#include <QLocale>
#include <cmath>

QString FeedValues::magnitude(double value)
{
    // Halves round away from zero as the feeds' own titles do (0.85 is "0.9", not the binary "0.8").
    QString text = QString::number(std::round(value * 10) / 10, 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

QString FeedValues::decimal(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString FeedValues::link(const QString &address, const QString &hostRoot)
{
    if (!hostRoot.isEmpty() && hostRoot.endsWith(u'/') && address.startsWith(hostRoot, Qt::CaseInsensitive))
        return address.mid(hostRoot.size());
    return address;
}

std::optional<double> FeedValues::number(QStringView text)
{
    if (text.isEmpty() || text.size() > 64)
        return std::nullopt;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E'))
            return std::nullopt;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
