/*
 * Turns the texts of event cells and input boxes into numbers, dates and pixel positions, and
 * decides which events the graph draws. Text that cannot be read gives an empty optional instead
 * of a default, so callers must test the result. Scale positions are computed in double, while the
 * area test works on FixedPoint4 integers with four decimal places. All methods depend only on
 * their arguments, except that localeNumber follows the default locale.
 */
#include "core/graph/GraphScale.h"

#include "core/graph/FixedPoint4.h"
#include "core/settings/TextNumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

std::optional<double> GraphScale::localeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Group separators are refused so that "34.0" never reads as 340 where "." groups thousands.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    // Second try by the C rules: where the locale writes a decimal comma, "34.5" fails above and
    // is read here.
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        v = c.toDouble(t, &ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QDate> GraphScale::readDate(const QString &text)
{
    const QString t = text.trimmed();
    const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,4})$"));
    const QRegularExpressionMatch n = numeric.match(t);
    if (n.hasMatch()) {
        const int a = n.captured(1).toInt();
        const int b = n.captured(2).toInt();
        const int c = n.captured(3).toInt();
        QDate d;
        // The four-digit part decides the order, and the first part is tested first. With no
        // four-digit part, as in 05/04/98, d stays invalid and the text is refused without trying
        // the month names.
        if (n.captured(1).size() == 4)
            d = QDate(a, b, c); // year/month/day, as the networks write it
        else if (n.captured(3).size() == 4)
            d = QDate(c, a, b); // month/day/year
        if (d.isValid())
            return d;
        return std::nullopt;
    }
    // The C locale keeps the month names English whatever language the user runs.
    const QLocale c = QLocale::c();
    for (const char *format : {"MMM d yyyy", "MMM d, yyyy", "d MMM yyyy", "MMMM d yyyy", "MMMM d, yyyy",
                               "d MMMM yyyy", "d-MMM-yyyy"}) {
        const QDate d = c.toDate(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QString GraphScale::marginNumberText(const QString &margin)
{
    QString m = margin.trimmed();
    if (m.endsWith(QLatin1Char('%')))
        m.chop(1);
    return m.trimmed();
}

QString GraphScale::completeMargin(const QString &margin)
{
    QString m = margin;
    if (!m.contains(QLatin1Char(' ')))
        m += QLatin1Char(' ');
    if (!m.contains(QLatin1Char('%')))
        m += QLatin1Char('%');
    return m;
}

QString GraphScale::boundsText(const QString &coordinate, const QString &margin)
{
    // For 200 and "10 %" the two ends are 220 and 180. A negative coordinate puts the lower number
    // first.
    const double x = TextNumber::value(coordinate);
    const double p = TextNumber::value(marginNumberText(margin));
    return TextNumber::plain(x + x * p / 100) + QStringLiteral(" / ") + TextNumber::plain(x - x * p / 100);
}

bool GraphScale::dateMatches(int mode, const QDate &date, const QDate &today)
{
    // Only the last two digits of the year count, so a year read as 1924 matches 2024. Modes other
    // than Day fall through to the month test, which ignores the year.
    if (mode == Day)
        return date.year() % 100 == today.year() % 100 && date.month() == today.month() && date.day() == today.day();
    return date.month() == today.month();
}

std::optional<int> GraphScale::timeX(int mode, double paperWidth, const QString &time, const QDate &date)
{
    const QStringList parts = time.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;
    const std::optional<double> hours = localeNumber(parts[0]);
    const std::optional<double> minutes = localeNumber(parts[1]);
    if (!hours || !minutes)
        return std::nullopt;
    // Hours and minutes are not limited to a clock's range, so 24:30 lands past the right edge in
    // day mode.
    const double minuteOfDay = *hours * 60 + *minutes;
    double x;
    if (mode == Day) {
        x = minuteOfDay * (paperWidth / 1440);
    } else {
        // A day is a thirtieth of the width. At 300 pixels that is 10 per day, so noon on the 15th
        // is 150 + 5 = 155, and the 1st begins at 10, not at 0.
        x = paperWidth / 30 * date.day() + minuteOfDay * (paperWidth / 30 / 1440);
    }
    // Keeps the value well within int before it is rounded.
    if (!std::isfinite(x) || std::fabs(x) > 1e9)
        return std::nullopt;
    return TextNumber::roundHalfEven(x);
}

double GraphScale::magnitudeY(double paperHeight, float magnitude)
{
    // With a height of 200, magnitude 5 gives 100. Values above 10 give a negative y, as nothing
    // is clamped.
    return paperHeight - (paperHeight / 10) * double(magnitude);
}

std::optional<qint64> GraphScale::cellCoordinate(const QString &cell)
{
    if (cell.isEmpty())
        return std::nullopt;
    // The last character is dropped unseen, so "34.5N" gives 345000, but a cell without a letter
    // would lose a digit.
    return FixedPoint4::fromText(cell.left(cell.size() - 1));
}

bool GraphScale::inBand(qint64 point, qint64 v, qint64 p)
{
    // Worked in units of 1/10000: v = 340000 (34) and p = 100000 (10) give a product of 3400000
    // (340), a half width of 34000 (3.4) and a band from 306000 to 374000, both ends included.
    const std::optional<qint64> product = FixedPoint4::multiply(v, p);
    if (!product)
        return false;
    const std::optional<qint64> half = FixedPoint4::fromDouble(FixedPoint4::toDouble(*product) / 100);
    if (!half)
        return false;
    const qint64 a = v - *half;
    const qint64 b = v + *half;
    // West and south coordinates written with a sign give a band whose ends come the other way round.
    return point >= qMin(a, b) && point <= qMax(a, b);
}

bool GraphScale::drawnByArea(qint64 L, qint64 G, qint64 e, qint64 f, qint64 p)
{
    // inBand also answers false when its product does not fit, so such a coordinate counts as
    // outside its band here.
    return !inBand(L, e, p) && !inBand(G, f, p);
}
