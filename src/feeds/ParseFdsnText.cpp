#include "feeds/ParseFdsnText.h"

#include "feeds/EventFields.h"
#include "feeds/EventTable.h"
#include "feeds/FeedTime.h"
#include "feeds/NumberText.h"
#include "feeds/RowStep.h"
#include "feeds/ScanContext.h"
#include "feeds/ScanError.h"
#include "feeds/WideVectors.h"

#include <QUrl>
#include <QVarLengthArray>
#include <array>
#include <vector>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define TREMORLIGHT_WIDE_SPLIT 1
#endif

namespace {

enum Column { Time, Latitude, Longitude, Depth, Magnitude, Place, EventId, ColumnCount };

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

// Room a row's field ends need past the fields kept: a look at 32 characters may write that many more.
constexpr qsizetype kEndsSlack = 33;

// Appends where the n set bits of mask lie, at + bit, to ends. Rows have a few bars in a look, and a loop
// that stops after the last would often guess wrong when: four are written at a time, those past the last
// into the slack. The top bit stands in for a spent mask, so that no step asks whether it is.
inline void appendBits(qsizetype *ends, qsizetype &count, qsizetype at, unsigned mask, int n)
{
    qsizetype *out = ends + count;
    constexpr unsigned kSpent = 1u << 31;
    for (int k = 0; k < n; k += 4) {
        out[k] = at + __builtin_ctz(mask | kSpent);
        mask &= mask - 1;
        out[k + 1] = at + __builtin_ctz(mask | kSpent);
        mask &= mask - 1;
        out[k + 2] = at + __builtin_ctz(mask | kSpent);
        mask &= mask - 1;
        out[k + 3] = at + __builtin_ctz(mask | kSpent);
        mask &= mask - 1;
    }
    count += n;
}

// Set bits of a 16-bit mask, without the instruction older processors lack.
inline int bitCount16(unsigned m)
{
    m = m - ((m >> 1) & 0x5555u);
    m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
    m = (m + (m >> 4)) & 0x0f0fu;
    return int((m + (m >> 8)) & 0x1fu);
}

// The bars before the line feed, if the look has one, and the feed: true when it had one.
template<typename BitCount>
inline bool appendLook(qsizetype *ends, qsizetype &count, qsizetype at, unsigned bars, unsigned feeds,
                       qsizetype &lineEnd, BitCount bitCount)
{
    if (feeds == 0) {
        appendBits(ends, count, at, bars, bitCount(bars));
        return false;
    }
    const int feed = std::countr_zero(feeds);
    bars &= (1u << feed) - 1;
    appendBits(ends, count, at, bars, bitCount(bars));
    lineEnd = at + feed;
    ends[count++] = lineEnd;
    return true;
}

#ifdef __SSE2__
// Sixteen characters a look; at moves on to where the rest of the line starts.
inline bool splitNarrow(const char16_t *begin, qsizetype size, qsizetype &atIo, qsizetype *ends, qsizetype keep,
                        qsizetype &countIo, qsizetype &lineEnd)
{
    // Kept in registers, not written back at every look.
    qsizetype at = atIo;
    qsizetype count = countIo;
    const auto done = [&](bool found) {
        atIo = at;
        countIo = count;
        return found;
    };
    const __m128i bars = _mm_set1_epi16(short(u'|'));
    const __m128i feeds = _mm_set1_epi16(short(u'\n'));
    const auto bits = [](__m128i low, __m128i high) {
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    };
    for (; count < keep && size - at >= 16; at += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + at));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + at + 8));
        if (appendLook(ends, count, at, bits(_mm_cmpeq_epi16(low, bars), _mm_cmpeq_epi16(high, bars)),
                       bits(_mm_cmpeq_epi16(low, feeds), _mm_cmpeq_epi16(high, feeds)), lineEnd, bitCount16))
            return done(true);
    }
    for (; size - at >= 16; at += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + at));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + at + 8));
        const unsigned feedMask = bits(_mm_cmpeq_epi16(low, feeds), _mm_cmpeq_epi16(high, feeds));
        if (feedMask != 0) {
            lineEnd = at + std::countr_zero(feedMask);
            return done(true);
        }
    }
    return done(false);
}
#endif

#ifdef TREMORLIGHT_WIDE_SPLIT
// One bit for each of 32 characters. Packing works within each half of the vectors: the quarters are put
// back in order after it.
__attribute__((target("avx2"))) inline unsigned bits(__m256i low, __m256i high)
{
    return unsigned(_mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packs_epi16(low, high), 0xd8)));
}

// The same, 32 characters a look, on processors that have the wider vectors.
__attribute__((target("avx2,popcnt"))) bool splitWide(const char16_t *begin, qsizetype size, qsizetype &atIo,
                                               qsizetype *ends, qsizetype keep, qsizetype &countIo,
                                               qsizetype &lineEnd)
{
    // Kept in registers, not written back at every look.
    qsizetype at = atIo;
    qsizetype count = countIo;
    const auto done = [&](bool found) {
        atIo = at;
        countIo = count;
        return found;
    };
    const __m256i bars = _mm256_set1_epi16(short(u'|'));
    const __m256i feeds = _mm256_set1_epi16(short(u'\n'));
    for (; count < keep && size - at >= 32; at += 32) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(begin + at));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(begin + at + 16));
        if (appendLook(ends, count, at, bits(_mm256_cmpeq_epi16(low, bars), _mm256_cmpeq_epi16(high, bars)),
                       bits(_mm256_cmpeq_epi16(low, feeds), _mm256_cmpeq_epi16(high, feeds)), lineEnd,
                       [](unsigned m) { return __builtin_popcount(m); }))
            return done(true);
    }
    for (; size - at >= 32; at += 32) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(begin + at));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(begin + at + 16));
        const unsigned feedMask = bits(_mm256_cmpeq_epi16(low, feeds), _mm256_cmpeq_epi16(high, feeds));
        if (feedMask != 0) {
            lineEnd = at + std::countr_zero(feedMask);
            return done(true);
        }
    }
    return done(false);
}
#endif

// Finds the end of the line that starts at `from` (its line feed, or the page's end) and, on the way, where
// its fields end (their bars, or the line's end) into ends, as offsets in the page; ends has room for keep +
// kEndsSlack. count is how many it found, all the line has when below keep. Lines are long and their fields
// short, so line feeds and bars are found many characters at a time in one pass; past the fields wanted only
// the line feed is looked for.
qsizetype splitLine(QStringView page, qsizetype from, qsizetype *ends, qsizetype keep, qsizetype &count,
                    bool wide)
{
    const char16_t *const begin = page.utf16();
    const qsizetype size = page.size();
    qsizetype at = from;
    qsizetype lineEnd = -1;
    count = 0;
#ifdef TREMORLIGHT_WIDE_SPLIT
    if (wide && splitWide(begin, size, at, ends, keep, count, lineEnd))
        return lineEnd;
#else
    Q_UNUSED(wide);
#endif
#ifdef __SSE2__
    if (splitNarrow(begin, size, at, ends, keep, count, lineEnd))
        return lineEnd;
#endif
    for (; at != size; ++at) {
        if (begin[at] == u'\n')
            break;
        if (begin[at] == u'|' && count < keep)
            ends[count++] = at;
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
inline bool setNumber(EventFields &f, int index, NumberText &number, QStringView text, NumberText::Form form,
                      const char16_t *pageEnd)
{
    if (text.isEmpty()) {
        f.setView(index, {});
        return true;
    }
    if (!number.write(text, form, pageEnd))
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
// Characters after the id up to readableEnd (the page's) may be read.
bool appendPlainId(std::vector<char16_t> &link, qsizetype startSize, QStringView id, const char16_t *readableEnd)
{
    const qsizetype size = startSize + id.size();
    // Sixteen characters are written at once, some past the id.
    if (qsizetype(link.size()) < size + 16)
        link.resize(size + 16);
    char16_t *out = link.data() + startSize;
    const char16_t *c = id.utf16();
    const char16_t *const end = c + id.size();
#if defined(__SSE2__)
    // Sixteen characters at a time, one byte each: those past Latin-1 become 0 or 255, which need encoding.
    // x - first as an unsigned byte is below count just for the characters of a range.
    const auto in = [](__m128i x, char first, char count) {
        const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8(first));
        return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(char(count - 1))), d);
    };
    for (; c < end && readableEnd - c >= 16; c += 16, out += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + 8));
        const __m128i bytes = _mm_packus_epi16(low, high);
        // Letters (either case), digits, "-" and ".", "_" and "~".
        const __m128i plain = _mm_or_si128(
            _mm_or_si128(in(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26), in(bytes, '0', 10)),
            _mm_or_si128(in(bytes, '-', 2), _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')),
                                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('~')))));
        unsigned bits = unsigned(_mm_movemask_epi8(plain));
        // Characters past the id do not count.
        if (end - c < 16)
            bits |= 0xffffu << (end - c);
        if ((bits & 0xffffu) != 0xffffu)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), low);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), high);
    }
    if (c >= end)
        return true;
#endif
    Q_UNUSED(readableEnd);
    for (; c != end; ++c) {
        if (*c >= 128 || !kUnreserved[*c])
            return false;
        *out++ = *c;
    }
    return true;
}

} // namespace

// A row's steps (its fields, time, numbers and the table's row) are small functions of other files, called
// for every event: inlined into the loop they cost less than their calls.
#if defined(__GNUC__)
#define TREMORLIGHT_INLINE_CALLS __attribute__((flatten))
#else
#define TREMORLIGHT_INLINE_CALLS
#endif

bool ParseFdsnText::scan(QStringView page, ScanContext &context)
{
    return scan(page, context, WideVectors::available());
}

TREMORLIGHT_INLINE_CALLS bool ParseFdsnText::scan(QStringView page, ScanContext &context, bool wideVectors)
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
    // Where a row's fields end; the header's fields.
    // ends[-1] is the place before the line, where its first field starts as the others start after a bar.
    std::array<qsizetype, 1 + 64 + kEndsSlack> ownEnds;
    std::vector<qsizetype> moreEnds;
    qsizetype *ends = ownEnds.data() + 1;
    const bool wide = wideVectors && WideVectors::available();
    QVarLengthArray<QStringView, 16> fields;
    // The service's own query for the event, on the feed's host: the start stays, the id follows it.
    const QLatin1String linkStart("fdsnws/event/1/query?format=text&eventid=");
    std::vector<char16_t> link(linkStart.begin(), linkStart.end());
    QString encodedLink;
    const char16_t *const pageEnd = page.utf16() + page.size();
    try {
        qsizetype lineNumber = 0;
        qsizetype start = 0;
        while (start < page.size()) {
            // Blanks around a line are blanks around its first and last fields, which are trimmed when used.
            qsizetype count = 0;
            const char16_t *const lineBegin = page.utf16() + start;
            ends[-1] = start - 1;
            const qsizetype end = splitLine(page, start, ends, header ? needed : 0, count, wide);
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
                        if (c >= 0 && column[c] < 0)
                            column[c] = i;
                    }
                    for (qsizetype c : column) {
                        if (c < 0)
                            fail(lineNumber, QStringLiteral("the header lacks a column"));
                        needed = qMax(needed, c + 1);
                    }
                    header = true;
                    // Rows keep only the ends of the fields the columns use.
                    if (1 + needed + kEndsSlack > qsizetype(ownEnds.size())) {
                        moreEnds.resize(1 + needed + kEndsSlack);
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
            const auto field = [&](Column c) {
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
            if (!setNumber(f, EventFields::Magnitude, numbers[0], field(Magnitude), NumberText::Magnitude, pageEnd))
                failNumber(lineNumber, "magnitude");
            if (!setNumber(f, EventFields::Latitude, numbers[1], field(Latitude), NumberText::Decimal, pageEnd))
                failNumber(lineNumber, "latitude");
            if (!setNumber(f, EventFields::Longitude, numbers[2], field(Longitude), NumberText::Decimal, pageEnd))
                failNumber(lineNumber, "longitude");
            if (!setNumber(f, EventFields::Depth, numbers[3], field(Depth), NumberText::Decimal, pageEnd))
                failNumber(lineNumber, "depth");
            f.setView(EventFields::Place, field(Place));
            const QStringView id = field(EventId);
            if (id.isEmpty()) {
                f.setView(EventFields::Link, QStringView(link.data(), qsizetype(0)));
            } else if (appendPlainId(link, linkStart.size(), id, pageEnd)) {
                // Event ids are mostly letters, digits and "_": those need no encoding.
                f.setView(EventFields::Link, QStringView(link.data(), linkStart.size() + id.size()));
            } else {
                encodedLink = linkStart + QString::fromLatin1(QUrl::toPercentEncoding(id.toString()));
                f.setView(EventFields::Link, encodedLink);
            }
            step.standard(f);
        }
        return true;
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
