#include "core/alerts/FeedDate.h"

#include <QRegularExpression>

namespace {

struct Split
{
    QString date;
    QString time;
};

Split splitDateTime(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {t, QString()};
    return {t.left(blank), t.mid(blank + 1).trimmed()};
}

std::optional<QDate> readDateOnly(const QString &text)
{
    // Compiled once: every row of every refresh, and every pushed event, is read through these.
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})([/-])(\\d{1,2})\\2(\\d{1,2})$"));
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    QDate d;
    if (const auto match = ymd.match(text); match.hasMatch())
        d = QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    else if (const auto match = mdy.match(text); match.hasMatch())
        d = QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<QTime> FeedDate::time(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?(?:\\s*([AaPp][Mm]))?$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const QString half = match.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    const QTime t(hour, match.captured(2).toInt(), match.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDate> FeedDate::date(const QString &text)
{
    const Split parts = splitDateTime(text);
    if (!parts.time.isEmpty() && !time(parts.time))
        return std::nullopt;
    return readDateOnly(parts.date);
}

std::optional<QDateTime> FeedDate::dateTime(const QString &dateText, const QString &timeText)
{
    const Split parts = splitDateTime(dateText);
    const std::optional<QDate> d = readDateOnly(parts.date);
    if (!d)
        return std::nullopt;
    const QString clock = timeText.trimmed().isEmpty() ? parts.time : timeText;
    if (clock.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QTime> t = time(clock);
    if (!t)
        return std::nullopt;
    return QDateTime(*d, *t, Qt::UTC);
}
