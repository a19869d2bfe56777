#include "feeds/ParseFdsnText.h"

#include "feeds/EventFields.h"
#include "feeds/EventTable.h"
#include "feeds/FeedTime.h"
#include "feeds/FeedValues.h"
#include "feeds/RowStep.h"
#include "feeds/ScanContext.h"
#include "feeds/ScanError.h"

#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace {

enum Column { Time, Latitude, Longitude, Depth, Magnitude, Place, EventId, ColumnCount };

QStringView trimmed(QStringView s)
{
    return s.trimmed();
}

// Splits at "|" into views, trimmed.
void splitFields(QStringView line, QVarLengthArray<QStringView, 16> &out)
{
    out.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = line.indexOf(u'|', start);
        if (bar < 0) {
            out.append(trimmed(line.sliced(start)));
            return;
        }
        out.append(trimmed(line.sliced(start, bar - start)));
        start = bar + 1;
    }
}

[[noreturn]] void fail(qsizetype line, const QString &what)
{
    throw ScanError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

QString numberField(QStringView text, qsizetype line, const char *name, bool oneDecimal)
{
    if (text.isEmpty())
        return QString();
    const std::optional<double> v = FeedValues::number(text);
    if (!v)
        fail(line, QLatin1String(name) + QStringLiteral(" is no number"));
    return oneDecimal ? FeedValues::magnitude(*v) : FeedValues::decimal(*v);
}

// The characters percent-encoding leaves as they are.
bool unreserved(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'.'
           || u == u'_' || u == u'~';
}

} // namespace

bool ParseFdsnText::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    context.table->SetEventColumns(EventTable::ListLayout);
    FeedTime clock(context.timeZone);
    EventFields f(8);
    RowStep step(context);
    std::array<qsizetype, ColumnCount> column;
    column.fill(-1);
    qsizetype needed = 0;
    bool header = false;
    QVarLengthArray<QStringView, 16> fields;
    QString link;
    try {
        qsizetype lineNumber = 0;
        qsizetype start = 0;
        while (start < page.size()) {
            qsizetype end = page.indexOf(u'\n', start);
            if (end < 0)
                end = page.size();
            const QStringView line = trimmed(page.sliced(start, end - start));
            start = end + 1;
            ++lineNumber;
            if (line.isEmpty())
                continue;
            if (line.startsWith(u'#')) {
                if (header)
                    continue;
                splitFields(line.sliced(1), fields);
                for (qsizetype i = 0; i < fields.size(); ++i) {
                    const QStringView name = fields[i];
                    auto is = [&](const char *n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
                    int c = -1;
                    if (is("Time"))
                        c = Time;
                    else if (is("Latitude"))
                        c = Latitude;
                    else if (is("Longitude"))
                        c = Longitude;
                    else if (is("Depth/km"))
                        c = Depth;
                    else if (is("Magnitude"))
                        c = Magnitude;
                    else if (is("EventLocationName"))
                        c = Place;
                    else if (is("EventID"))
                        c = EventId;
                    if (c >= 0 && column[c] < 0)
                        column[c] = i;
                }
                for (qsizetype c : column) {
                    if (c < 0)
                        fail(lineNumber, QStringLiteral("the header lacks a column"));
                    needed = qMax(needed, c + 1);
                }
                header = true;
                continue;
            }
            if (!header)
                fail(lineNumber, QStringLiteral("no header line"));
            splitFields(line, fields);
            if (fields.size() < needed)
                fail(lineNumber, QStringLiteral("%1 fields, %2 needed").arg(fields.size()).arg(needed));
            const std::optional<qint64> ms = FeedTime::parseIso(fields[column[Time]]);
            QString date;
            QString time;
            if (!ms || !clock.localText(*ms, date, time))
                fail(lineNumber, QStringLiteral("time is no time"));
            f.set(EventFields::Magnitude, numberField(fields[column[Magnitude]], lineNumber, "magnitude", true));
            f.set(EventFields::Date, date);
            f.set(EventFields::Time, time);
            f.set(EventFields::Latitude, numberField(fields[column[Latitude]], lineNumber, "latitude", false));
            f.set(EventFields::Longitude, numberField(fields[column[Longitude]], lineNumber, "longitude", false));
            f.set(EventFields::Depth, numberField(fields[column[Depth]], lineNumber, "depth", false));
            f.setText(EventFields::Place, fields[column[Place]]);
            const QStringView id = fields[column[EventId]];
            // The service's own query for the event, on the feed's host.
            link.resize(0);
            if (!id.isEmpty()) {
                link += QLatin1String("fdsnws/event/1/query?format=text&eventid=");
                // Event ids are mostly letters, digits and "_": those need no encoding.
                if (std::all_of(id.begin(), id.end(), unreserved))
                    link += id;
                else
                    link += QString::fromLatin1(QUrl::toPercentEncoding(id.toString()));
            }
            f.setText(EventFields::Link, link);
            step.standard(f);
        }
        return true;
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
