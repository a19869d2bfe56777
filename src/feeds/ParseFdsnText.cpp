#include "feeds/ParseFdsnText.h"

#include "feeds/EventFields.h"
#include "feeds/EventTable.h"
#include "feeds/FeedTime.h"
#include "feeds/NumberText.h"
#include "feeds/RowStep.h"
#include "feeds/ScanContext.h"
#include "feeds/ScanError.h"

#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

enum Column { Time, Latitude, Longitude, Depth, Magnitude, Place, EventId, ColumnCount };

// QChar::isSpace() with the printable ASCII characters, nearly all there are, decided by one comparison.
inline bool isSpace(char16_t c)
{
    return unsigned(c) - 0x21u >= 0x5eu && QChar::isSpace(c);
}

// QStringView::trimmed() without the call: fields are short and mostly have nothing to trim.
inline QStringView trimmed(QStringView s)
{
    const char16_t *begin = s.utf16();
    const char16_t *end = begin + s.size();
    while (begin != end && isSpace(*begin))
        ++begin;
    while (end != begin && isSpace(end[-1]))
        --end;
    return QStringView(begin, end);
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

// Finds the end of the line that starts at `from` (its line feed, or the page's end) and, on the way, the
// fields between its bars: the first `keep` go into out, untrimmed; count is how many the line has. Lines are
// long and their fields short, so line feeds and bars are found eight characters at a time in one pass.
qsizetype splitLine(QStringView page, qsizetype from, QStringView *out, qsizetype keep, qsizetype &count)
{
    const char16_t *const begin = page.utf16();
    const char16_t *const end = begin + page.size();
    const char16_t *at = begin + from;
    const char16_t *start = at;
    count = 0;
    const auto field = [&](const char16_t *bar) {
        if (count < keep)
            out[count] = QStringView(start, bar);
        ++count;
        start = bar + 1;
    };
#if defined(__SSE2__)
    const __m128i bars = _mm_set1_epi16(short(u'|'));
    const __m128i feeds = _mm_set1_epi16(short(u'\n'));
    for (; end - at >= 8; at += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        // One bit for each character that is a bar, or a line feed.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, bars))) & 0x5555u;
        const unsigned feedMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, feeds))) & 0x5555u;
        if (feedMask != 0)
            mask &= (1u << std::countr_zero(feedMask)) - 1;
        for (; mask != 0; mask &= mask - 1)
            field(at + std::countr_zero(mask) / 2);
        if (feedMask != 0) {
            const char16_t *const feed = at + std::countr_zero(feedMask) / 2;
            field(feed);
            return feed - begin;
        }
    }
#endif
    for (; at != end; ++at) {
        if (*at == u'\n') {
            field(at);
            return at - begin;
        }
        if (*at == u'|')
            field(at);
    }
    field(end);
    return page.size();
}

[[noreturn]] void fail(qsizetype line, const QString &what)
{
    throw ScanError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

// The record views the number's own buffer: one NumberText per field.
void setNumber(EventFields &f, int index, NumberText &number, QStringView text, NumberText::Form form,
               qsizetype line, const char *name)
{
    if (text.isEmpty()) {
        f.setView(index, {});
        return;
    }
    if (!number.write(text, form))
        fail(line, QLatin1String(name) + QStringLiteral(" is no number"));
    f.setView(index, number.text());
}

// The characters percent-encoding leaves as they are.
constexpr std::array<bool, 128> kUnreserved = [] {
    std::array<bool, 128> table{};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                   || c == u'.' || c == u'_' || c == u'~';
    return table;
}();

bool unreserved(QChar c)
{
    return c.unicode() < 128 && kUnreserved[c.unicode()];
}

} // namespace

bool ParseFdsnText::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    context.table->SetEventColumns(EventTable::ListLayout);
    FeedTime clock(context.timeZone);
    // The record views these texts, which live until the next row is read; the table copies them.
    std::array<NumberText, 4> numbers;
    EventFields f(8);
    RowStep step(context);
    std::array<qsizetype, ColumnCount> column;
    column.fill(-1);
    qsizetype needed = 0;
    bool header = false;
    QVarLengthArray<QStringView, 16> fields;
    const QLatin1String linkStart("fdsnws/event/1/query?format=text&eventid=");
    QString link = linkStart;
    try {
        qsizetype lineNumber = 0;
        qsizetype start = 0;
        while (start < page.size()) {
            // Blanks around a line are blanks around its first and last fields, which are trimmed when used.
            qsizetype count = 0;
            const qsizetype end = splitLine(page, start, fields.data(), header ? needed : 0, count);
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
                // Rows keep only the fields the columns use.
                fields.resize(needed);
                continue;
            }
            if (!header)
                fail(lineNumber, QStringLiteral("no header line"));
            if (count < needed)
                fail(lineNumber, QStringLiteral("%1 fields, %2 needed").arg(count).arg(needed));
            // Only the columns the record takes are trimmed.
            const auto field = [&](Column c) { return trimmed(fields[column[c]]); };
            const std::optional<qint64> ms = FeedTime::parseIso(field(Time));
            QStringView date;
            QStringView time;
            if (!ms || !clock.localText(*ms, date, time))
                fail(lineNumber, QStringLiteral("time is no time"));
            f.setView(EventFields::Date, date);
            f.setView(EventFields::Time, time);
            setNumber(f, EventFields::Magnitude, numbers[0], field(Magnitude), NumberText::Magnitude, lineNumber,
                      "magnitude");
            setNumber(f, EventFields::Latitude, numbers[1], field(Latitude), NumberText::Decimal, lineNumber,
                      "latitude");
            setNumber(f, EventFields::Longitude, numbers[2], field(Longitude), NumberText::Decimal, lineNumber,
                      "longitude");
            setNumber(f, EventFields::Depth, numbers[3], field(Depth), NumberText::Decimal, lineNumber, "depth");
            f.setView(EventFields::Place, field(Place));
            const QStringView id = field(EventId);
            // The service's own query for the event, on the feed's host; the link keeps its start from row to row.
            link.truncate(linkStart.size());
            if (!id.isEmpty()) {
                // Event ids are mostly letters, digits and "_": those need no encoding.
                if (std::all_of(id.begin(), id.end(), unreserved))
                    link += id;
                else
                    link += QString::fromLatin1(QUrl::toPercentEncoding(id.toString()));
                f.setView(EventFields::Link, link);
            } else {
                f.setView(EventFields::Link, QStringView(link).first(0));
            }
            step.standard(f);
        }
        return true;
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
