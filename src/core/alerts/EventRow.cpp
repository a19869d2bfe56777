#include "core/alerts/EventRow.h"

#include "core/feeds/EventTable.h"
#include "core/settings/TextNumber.h"

#include <cmath>

namespace {

// positive, negative: the hemisphere letters ("N", "S" for a latitude; "E", "W" for a longitude).
std::optional<double> degrees(const QString &text, double limit, QChar positive, QChar negative)
{
    std::optional<double> v = TextNumber::leading(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > limit)
        return std::nullopt;
    // The older pages write "34.05N 118.25W": a letter after the number gives the side of the earth.
    const QString t = text.trimmed();
    const QChar last = t.isEmpty() ? QChar() : t.back().toUpper();
    if (last == positive || last == negative) {
        if (t.front() == u'-' || t.front() == u'+')
            return std::nullopt; // a sign and a letter: which one counts is anybody's guess
        if (last == negative)
            v = -*v;
    } else if (last.isLetter() && QStringLiteral("NSEW").contains(last)) {
        return std::nullopt; // a longitude's letter on a latitude, or the other way round
    }
    return v;
}

} // namespace

EventRow EventRow::read(const EventTable &table, int row, const QUrl &base)
{
    EventRow r;
    auto cell = [&](int column) { return table.cell(row, column).trimmed(); };
    QString link;
    if (table.layout() == EventTable::RegionLayout) {
        // Magnitude, "time date", place, the region's page.
        r.m_regionLayout = true;
        r.magnitudeText = cell(0);
        const QString when = cell(1);
        const qsizetype blank = when.indexOf(u' ');
        r.time = blank < 0 ? when : when.left(blank);
        r.date = blank < 0 ? QString() : when.mid(blank + 1).trimmed();
        r.place = cell(2);
    } else {
        r.magnitudeText = cell(0);
        r.date = cell(1);
        r.time = cell(2);
        r.latitudeText = cell(3);
        r.longitudeText = cell(4);
        r.place = cell(6);
        link = cell(7);
    }
    if (!link.isEmpty()) {
        const QUrl url(link);
        r.link = base.isValid() && url.isRelative() ? base.resolved(url).toString() : link;
    }
    return r;
}

std::optional<float> EventRow::magnitude() const
{
    const std::optional<double> v = TextNumber::leading(magnitudeText);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return float(*v);
}

QString EventRow::magnitudeType() const
{
    // The number is the first word; what follows it, when it holds letters, is the type.
    const QString t = magnitudeText.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0 || !TextNumber::startsWithNumber(t))
        return QString();
    const QString type = t.mid(blank + 1).trimmed();
    for (const QChar c : type)
        if (c.isLetter())
            return type;
    return QString();
}

std::optional<GeoPoint> EventRow::position() const
{
    const std::optional<double> lat = degrees(latitudeText, 90, u'N', u'S');
    const std::optional<double> lon = degrees(longitudeText, 180, u'E', u'W');
    if (!lat || !lon)
        return std::nullopt;
    return GeoPoint{*lat, *lon};
}

QString EventRow::identity() const
{
    if (!link.isEmpty())
        return QStringLiteral("link ") + link;
    const QString where = m_regionLayout ? magnitudeText + u' ' + place : latitudeText + u' ' + longitudeText;
    return QStringLiteral("at ") + date + u' ' + time + u' ' + where;
}
