#include "core/feeds/FdsnTextScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedTime.h"
#include "core/feeds/NumberText.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"

#include <QUrl>
#include <QVarLengthArray>
#include <array>
#include <vector>

namespace {

enum Column { Time, Latitude, Longitude, Depth, Magnitude, Place, EventId, ColumnCount };
// Not every reply has it; a row without it has no magnitude type.
constexpr int kMagType = ColumnCount;

// QChar::isSpace() with the printable ASCII characters, nearly all there are, decided by one comparison.
inline bool isSpace(char16_t c)
{
    return unsigned(c) - 0x21u >= 0x5eu && QChar::isSpace(c);
}

// QStringView::trimmed() without the call.
QStringView trimmedSlowly(const char16_t *begin, const char16_t *end)
{
    while (begin != end && isSpace(*begin))
        ++begin;
    while (end != begin && isSpace(end[-1]))
        --end;
    return QStringView(begin, end);
}

// Fields are short and mostly have nothing to trim: two comparisons tell.
inline QStringView trimmed(const char16_t *begin, const char16_t *end)
{
    if (begin != end && unsigned(*begin) - 0x21u < 0x5eu && unsigned(end[-1]) - 0x21u < 0x5eu)
        return QStringView(begin, end);
    return trimmedSlowly(begin, end);
}

inline QStringView trimmed(QStringView s)
{
    return trimmed(s.utf16(), s.utf16() + s.size());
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

// Finds the end of the line that starts at `from` (its line feed, or the page's end) and, on the way, where
// its first fields end (their bars, or the line's end) into ends, as offsets in the page; ends has room for
// keep. count is how many it found, all the line has when below keep.
qsizetype splitLine(QStringView page, qsizetype from, qsizetype *ends, qsizetype keep, qsizetype &count)
{
    const char16_t *const begin = page.utf16();
    const qsizetype size = page.size();
    qsizetype at = from;
    count = 0;
    for (; at != size && count < keep; ++at) {
        if (begin[at] == u'\n')
            break;
        if (begin[at] == u'|')
            ends[count++] = at;
    }
    // Past the fields wanted only the line feed counts.
    if (at != size && begin[at] != u'\n') {
        at = page.indexOf(QChar(u'\n'), at);
        if (at < 0)
            at = size;
    }
    if (count < keep)
        ends[count++] = at;
    return at;
}

[[noreturn]] void fail(qsizetype line, const QString &what)
{
    throw ScanError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

[[noreturn]] Q_NEVER_INLINE void failNumber(qsizetype line, const char *name)
{
    fail(line, QLatin1String(name) + QStringLiteral(" is no number"));
}

// The record views the number's own buffer: one NumberText per field. False when the field is no number.
inline bool setNumber(EventFields &f, int index, NumberText &number, QStringView text, NumberText::Form form)
{
    if (text.isEmpty()) {
        f.setView(index, {});
        return true;
    }
    if (!number.write(text, form))
        return false;
    f.setView(index, number.text());
    return true;
}

// The characters percent-encoding leaves as they are.
constexpr std::array<bool, 128> kUnreserved = [] {
    std::array<bool, 128> table{};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                   || c == u'.' || c == u'_' || c == u'~';
    return table;
}();

// Copies the id after the link's start when none of its characters needs encoding; false when one does.
bool appendPlainId(std::vector<char16_t> &link, qsizetype startSize, QStringView id)
{
    const qsizetype size = startSize + id.size();
    if (qsizetype(link.size()) < size)
        link.resize(size);
    char16_t *out = link.data() + startSize;
    for (const char16_t *c = id.utf16(), *end = c + id.size(); c != end; ++c) {
        if (*c >= 128 || !kUnreserved[*c])
            return false;
        *out++ = *c;
    }
    return true;
}

} // namespace

bool FdsnTextScanner::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    context.table->setEventColumns(EventTable::ListLayout);
    FeedTime clock(context.timeZone);
    // The record views these texts, which live until the next row is read; the table copies them.
    std::array<NumberText, 4> numbers;
    EventFields f(8);
    RowStep step(context);
    std::array<qsizetype, ColumnCount + 1> column;
    column.fill(-1);
    qsizetype needed = 0;
    bool header = false;
    // Where a row's fields end; the header's fields.
    // ends[-1] is the place before the line, where its first field starts as the others start after a bar.
    std::array<qsizetype, 1 + 64> ownEnds;
    std::vector<qsizetype> moreEnds;
    qsizetype *ends = ownEnds.data() + 1;
    QVarLengthArray<QStringView, 16> fields;
    // The provider's page of the event, else the service's own query for it on the feed's host: the start
    // stays, the id follows it.
    const QString linkStart = context.eventPageStart.isEmpty()
                                  ? QStringLiteral("fdsnws/event/1/query?format=text&eventid=")
                                  : context.eventPageStart;
    std::vector<char16_t> link(linkStart.utf16(), linkStart.utf16() + linkStart.size());
    QString encodedLink;
    try {
        qsizetype lineNumber = 0;
        qsizetype start = 0;
        while (start < page.size()) {
            // Blanks around a line are blanks around its first and last fields, which are trimmed when used.
            qsizetype count = 0;
            const char16_t *const lineBegin = page.utf16() + start;
            ends[-1] = start - 1;
            const qsizetype end = splitLine(page, start, ends, header ? needed : 0, count);
            const char16_t *const lineEnd = page.utf16() + end;
            start = end + 1;
            ++lineNumber;
            // A row mostly starts with a printable character, and then is neither blank nor a comment.
            if (lineBegin == lineEnd || *lineBegin == u'#' || unsigned(*lineBegin) - 0x21u >= 0x5eu) {
                const QStringView line = trimmed(lineBegin, lineEnd);
                if (line.isEmpty())
                    continue;
                if (line.startsWith(u'#')) {
                    if (header)
                        continue;
                    splitFields(line.sliced(1), fields);
                    for (qsizetype i = 0; i < fields.size(); ++i) {
                        const QStringView name = fields[i];
                        auto is = [&](const char *n) {
                            return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
                        };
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
                        else if (is("MagType"))
                            c = kMagType;
                        if (c >= 0 && column[c] < 0)
                            column[c] = i;
                    }
                    for (int k = 0; k < ColumnCount; ++k) {
                        if (column[k] < 0)
                            fail(lineNumber, QStringLiteral("the header lacks a column"));
                        needed = qMax(needed, column[k] + 1);
                    }
                    needed = qMax(needed, column[kMagType] + 1);
                    header = true;
                    // Rows keep only the ends of the fields the columns use.
                    if (1 + needed > qsizetype(ownEnds.size())) {
                        moreEnds.resize(1 + needed);
                        ends = moreEnds.data() + 1;
                    }
                    continue;
                }
            }
            if (!header)
                fail(lineNumber, QStringLiteral("no header line"));
            if (count < needed)
                fail(lineNumber, QStringLiteral("%1 fields, %2 needed").arg(count).arg(needed));
            // Only the columns the record takes are trimmed.
            const auto field = [&](int c) {
                const qsizetype i = column[c];
                return trimmed(page.utf16() + ends[i - 1] + 1, page.utf16() + ends[i]);
            };
            const std::optional<qint64> ms = clock.readIso(field(Time));
            QStringView date;
            QStringView time;
            if (!ms || !clock.localText(*ms, date, time))
                fail(lineNumber, QStringLiteral("time is no time"));
            f.setView(EventFields::Date, date);
            f.setView(EventFields::Time, time);
            if (!setNumber(f, EventFields::Magnitude, numbers[0], field(Magnitude), NumberText::Magnitude))
                failNumber(lineNumber, "magnitude");
            if (!setNumber(f, EventFields::Latitude, numbers[1], field(Latitude), NumberText::Decimal))
                failNumber(lineNumber, "latitude");
            if (!setNumber(f, EventFields::Longitude, numbers[2], field(Longitude), NumberText::Decimal))
                failNumber(lineNumber, "longitude");
            if (!setNumber(f, EventFields::Depth, numbers[3], field(Depth), NumberText::Decimal))
                failNumber(lineNumber, "depth");
            f.setView(EventFields::Place, field(Place));
            const QStringView id = field(EventId);
            if (id.isEmpty()) {
                f.setView(EventFields::Link, QStringView(link.data(), qsizetype(0)));
            } else if (appendPlainId(link, linkStart.size(), id)) {
                // Event ids are mostly letters, digits and "_": those need no encoding.
                f.setView(EventFields::Link, QStringView(link.data(), linkStart.size() + id.size()));
            } else {
                encodedLink = linkStart + QString::fromLatin1(QUrl::toPercentEncoding(id.toString()));
                f.setView(EventFields::Link, encodedLink);
            }
            step.standard(f, column[kMagType] < 0 ? QStringView() : field(kMagType));
        }
        return true;
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
