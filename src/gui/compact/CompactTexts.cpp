#include "gui/compact/CompactTexts.h"

#include "core/settings/TextNumber.h"

#include <QRegularExpression>

int CompactTexts::inStr(int start, const QString &text, const QString &find)
{
    if (start < 1 || start > text.size() + 1)
        return 0;
    const qsizetype i = text.indexOf(find, start - 1);
    return i < 0 ? 0 : int(i) + 1;
}

std::optional<QString> CompactTexts::mid(const QString &text, int start, int length)
{
    if (length < 0 || start < 1)
        return std::nullopt;
    return text.mid(start - 1, length);
}

QString CompactTexts::mid(const QString &text, int start)
{
    return start < 1 ? text : text.mid(start - 1);
}

QString CompactTexts::placeCut(const QString &place)
{
    // "M 4.5 - " before the place of an event title.
    static const QRegularExpression title(QStringLiteral("^M ?-?\\d+(\\.\\d+)? +- +"));
    // "5 km ( 3 mi) ", "17km ", "15 km ": a distance with something after it.
    static const QRegularExpression distance(
        QStringLiteral("^\\d+(\\.\\d+)? *(km|mi)( *\\( *\\d+(\\.\\d+)? *(km|mi) *\\))? +(?=\\S)"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = place.trimmed();
    for (const QRegularExpression *lead : {&title, &distance}) {
        const QRegularExpressionMatch found = lead->match(text);
        if (found.hasMatch())
            text.remove(0, found.capturedLength());
    }
    // The region, state or country after the first comma goes, unless nothing comes before it.
    const QString head = text.section(QLatin1Char(','), 0, 0).trimmed();
    return head.isEmpty() ? text : head;
}

QString CompactTexts::localMapText(const QString &place)
{
    // "of" as a word ("offshore" has none); without one the map looks for the whole place.
    static const QRegularExpression of(QStringLiteral("\\bof\\b"));
    const qsizetype a = place.indexOf(of);
    return a < 0 ? place : place.mid(a + 2);
}

std::optional<double> CompactTexts::worldMagnitude(const QString &caption)
{
    const int a = inStr(1, caption, QStringLiteral(": "));
    const int c = inStr(a + 2, caption, QStringLiteral(" "));
    const auto text = mid(caption, a + 2, c - a);
    if (!text)
        return std::nullopt;
    return TextNumber::value(*text);
}

namespace {

// s: just after "ere: "; t: the first "Time:" from s on.
std::pair<int, int> worldPlaceBounds(const QString &caption)
{
    const int s = CompactTexts::inStr(1, caption, QStringLiteral("ere: ")) + 5;
    const int t = CompactTexts::inStr(s, caption, QStringLiteral("Time:"));
    return {s, t};
}

} // namespace

std::optional<QString> CompactTexts::worldPlace(const QString &caption)
{
    const auto [s, t] = worldPlaceBounds(caption);
    return mid(caption, s, t - s - 2);
}

std::optional<QString> CompactTexts::worldMapText(const QString &caption)
{
    const auto [s, t] = worldPlaceBounds(caption);
    return mid(caption, s, t - s);
}

QString CompactTexts::worldTime(const QString &caption)
{
    return mid(caption, inStr(1, caption, QStringLiteral("Time:")) + 5);
}

QString CompactTexts::worldToolTip(const QString &caption)
{
    return QStringLiteral("World: ") + caption;
}

QString CompactTexts::magnitudeLabel(qint64 fixedMagnitude)
{
    const bool negative = fixedMagnitude < 0;
    const qint64 a = negative ? -fixedMagnitude : fixedMagnitude;
    QString text = QString::number(a / 10000);
    QString decimals = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += QLatin1Char('.') + decimals;
    return negative ? QLatin1Char('-') + text : text;
}
