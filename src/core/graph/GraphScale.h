#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

// The Local Area Graph's rules, free of any window: the margin texts, the bounds shown beside the boxes, the
// date test, the time and magnitude scales and the area test.
class GraphScale
{
public:
    enum Mode { Validate = 0, Day = 1, Month = 2 };

    // A number by the locale's rules, or by the C rules (pages write "."); nothing for a text that is no number.
    static std::optional<double> localeNumber(const QString &text);
    // A date cell as a date: year/month/day or month/day/year with "/", "-" or "." between, or with an English
    // month name; nothing when it is no date.
    static std::optional<QDate> readDate(const QString &text);

    // The margin without a trailing "%", trimmed.
    static QString marginNumberText(const QString &margin);
    // The Enter rule: a space when there is none, then "%" when there is none ("5" becomes "5 %").
    static QString completeMargin(const QString &margin);
    // The text beside a coordinate box: x + x·p/100, " / ", x − x·p/100 (leading numbers of both texts).
    static QString boundsText(const QString &coordinate, const QString &margin);

    // Day mode: the date is today's (two-digit year, month and day); month mode: the month number is today's.
    static bool dateMatches(int mode, const QDate &date, const QDate &today);
    // The x of a time cell ("hh:mm" with at most two further ":" parts, which are ignored), rounded to a whole
    // pixel with halves to even; month mode adds the day of the month. Nothing when the cell cannot be read.
    static std::optional<int> timeX(int mode, double paperWidth, const QString &time, const QDate &date);
    // Magnitude 0 on the bottom edge, 10 on the top edge.
    static double magnitudeY(double paperHeight, float magnitude);
    // A coordinate cell without its trailing letter, as a fixed-point number.
    static std::optional<qint64> cellCoordinate(const QString &cell);
    // Whether an event at (e, f) is drawn for the local point (L, G) and margin p (all fixed-point): only when
    // the point lies outside both the event's latitude band and its longitude band (e ± e·p/100, f ± f·p/100).
    static bool drawnByArea(qint64 L, qint64 G, qint64 e, qint64 f, qint64 p);
    // The band v ± v·p/100 in fixed-point; the ends in ascending order.
    static bool inBand(qint64 point, qint64 v, qint64 p);
};
