#include "feeds/TextCursor.h"

#include "feeds/ScanError.h"
#include "feeds/WideVectors.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define TREMORLIGHT_WIDE_SEARCH 1
#endif

namespace {

[[noreturn]] void fail(const char *operation, qsizetype value)
{
    throw ScanError(QStringLiteral("%1 out of range (%2)").arg(QLatin1String(operation)).arg(value));
}

// A candidate's middle is a few characters: a library call costs more than comparing them here.
bool sameChars(const char16_t *a, const char16_t *b, qsizetype n)
{
    for (qsizetype k = 0; k < n; ++k) {
        if (a[k] != b[k])
            return false;
    }
    return true;
}

#ifdef TREMORLIGHT_WIDE_SEARCH

// Sixteen starts at a time on processors that have the wider vectors; i moves on to where the narrow search
// goes on when nothing is found.
__attribute__((target("avx2"))) qsizetype searchWide(const char16_t *text, qsizetype lastStart,
                                                     const char16_t *needle, qsizetype n, qsizetype &i)
{
    const __m256i first = _mm256_set1_epi16(short(needle[0]));
    const __m256i final = _mm256_set1_epi16(short(needle[n - 1]));
    for (; i + 15 <= lastStart; i += 16) {
        const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i));
        const __m256i tails = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i + n - 1));
        unsigned hits = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi16(heads, first), _mm256_cmpeq_epi16(tails, final))));
        while (hits) {
            const int k = __builtin_ctz(hits) >> 1;
            if (sameChars(needle + 1, text + i + k + 1, n - 2))
                return i + k;
            hits &= ~(3u << (2 * k));
        }
    }
    return -1;
}

#endif

} // namespace

TextCursor::TextCursor(QStringView page) : m_page(page), m_wide(WideVectors::available()) {}

qsizetype TextCursor::findChar(char16_t c, qsizetype from) const
{
#ifdef __SSE2__
    // Most single-character searches end a few characters on, where the library's search costs more in
    // getting started than in searching.
    const char16_t *begin = reinterpret_cast<const char16_t *>(m_page.utf16());
    const char16_t *end = begin + m_page.size();
    const char16_t *at = begin + from;
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; end - at >= 8; at += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (hits)
            return (at - begin) + (__builtin_ctz(unsigned(hits)) >> 1);
    }
    for (; at < end; ++at) {
        if (*at == c)
            return at - begin;
    }
    return -1;
#else
    return m_page.indexOf(QChar(c), from);
#endif
}

qsizetype TextCursor::search(const QString &needleText, qsizetype from, qsizetype lastStart) const
{
    const qsizetype n = needleText.size();
    if (n == 1) {
        const qsizetype at = findChar(needleText.front().unicode(), from);
        return at > lastStart ? -1 : at;
    }
#ifdef __SSE2__
    // Eight starts at a time: those where both the needle's first and last characters match are checked whole.
    // The markers are short and their end characters rare in a row, so few starts get that far.
    const char16_t *text = reinterpret_cast<const char16_t *>(m_page.utf16());
    const char16_t *needle = reinterpret_cast<const char16_t *>(needleText.constData());
    const __m128i first = _mm_set1_epi16(short(needle[0]));
    const __m128i final = _mm_set1_epi16(short(needle[n - 1]));
    qsizetype i = from;
#ifdef TREMORLIGHT_WIDE_SEARCH
    if (m_wide) {
        const qsizetype found = searchWide(text, lastStart, needle, n, i);
        if (found >= 0)
            return found;
    }
#endif
    for (; i + 7 <= lastStart; i += 8) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i + n - 1));
        unsigned hits = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(heads, first), _mm_cmpeq_epi16(tails, final))));
        while (hits) {
            const int k = __builtin_ctz(hits) >> 1;
            if (sameChars(needle + 1, text + i + k + 1, n - 2))
                return i + k;
            hits &= ~(3u << (2 * k));
        }
    }
    for (; i <= lastStart; ++i) {
        if (text[i] == needle[0] && sameChars(needle + 1, text + i + 1, n - 1))
            return i;
    }
    return -1;
#else
    return m_page.first(lastStart + n).indexOf(needleText, from);
#endif
}

qsizetype TextCursor::findIn(Memo &m, qsizetype from)
{
    if (m.found < 0 || m.found >= from)
        return m.found;
    m.searchedFrom = from;
    m.found = search(m.needle, from, m_page.size() - m.needle.size());
    return m.found;
}

qsizetype TextCursor::findAbsolute(QStringView s, qsizetype from, bool literal)
{
    auto same = [&s](const Memo &m) {
        return m.needle.size() == s.size() && std::memcmp(s.data(), m.needle.constData(), s.size() * sizeof(QChar)) == 0;
    };
    quint8 &hint = m_hints[(quintptr(s.data()) >> 1) % m_hints.size()];
    Memo &hinted = m_memos[hint];
    // A literal at the same address is the same needle; any other text may have changed there.
    if (hinted.key == s.data() && from >= hinted.searchedFrom
        && (literal ? hinted.needle.size() == s.size() : same(hinted)))
        return findIn(hinted, from);
    for (quint8 i = 0; i < m_memos.size(); ++i) {
        Memo &m = m_memos[i];
        if (from < m.searchedFrom || !same(m))
            continue;
        m.key = s.data();
        hint = i;
        return findIn(m, from);
    }
    hint = quint8(m_nextMemo);
    Memo &m = m_memos[m_nextMemo];
    m_nextMemo = (m_nextMemo + 1) % int(m_memos.size());
    m.needle = s.toString();
    m.key = s.data();
    m.searchedFrom = from;
    m.found = search(m.needle, from, m_page.size() - m.needle.size());
    return m.found;
}

qsizetype TextCursor::findBefore(QStringView s, qsizetype p, qsizetype limit)
{
    if (p < 1)
        fail("find start", p);
    const qsizetype from = m_start + p - 1;
    // Starts below this count.
    const qsizetype end = qMin(m_start + limit - 1, m_page.size() - s.size() + 1);
    if (s.isEmpty() || from >= end)
        return 0;
    Bounded &b = m_bounded;
    if (b.needle != s) {
        b.needle = s.toString();
        b.clearFrom = b.clearTo = 0;
    }
    qsizetype at = from;
    if (from >= b.clearFrom && from <= b.clearTo) {
        at = qMax(from, b.clearTo);
    } else {
        b.clearFrom = from;
        b.clearTo = from;
    }
    const qsizetype found = at < end ? search(b.needle, at, end - 1) : -1;
    if (found >= 0) {
        b.clearTo = found;
        return found - m_start + 1;
    }
    b.clearTo = qMax(b.clearTo, end);
    return 0;
}

bool TextCursor::occurs(QStringView s, qsizetype p)
{
    if (p < 1)
        fail("find start", p);
    const qsizetype from = m_start + p - 1;
    if (s.isEmpty() || from > m_page.size() - s.size())
        return false;
    Last &l = m_last;
    if (l.needle != s) {
        // From the page's end: a marker that closes the page is found without reading what comes before it.
        l.needle = s.toString();
        l.start = -1;
        const QStringView page = m_page;
        const QChar first = s.front();
        for (qsizetype i = page.size() - s.size(); i >= 0; --i) {
            if (page[i] == first && page.sliced(i, s.size()) == s) {
                l.start = i;
                break;
            }
        }
    }
    return l.start >= from;
}

qsizetype TextCursor::findCharMemo(char16_t c, qsizetype from)
{
    // Where the search goes on: the characters before it hold no c.
    qsizetype searchFrom = from;
#ifdef __SSE2__
    // Most searches end within a few characters (a number, a date, a tag): those need no memo.
    if (m_page.size() - from >= 16) {
        const __m128i *at = reinterpret_cast<const __m128i *>(m_page.utf16() + from);
        const __m128i wanted = _mm_set1_epi16(short(c));
        const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(at), wanted)))
                              | unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(at + 1), wanted))) << 16;
        if (hits)
            return from + (__builtin_ctz(hits) >> 1);
        searchFrom = from + 16;
    }
#endif
    CharMemo &m = m_charMemos[c];
    if (from >= m.searchedFrom && (m.found < 0 || m.found >= from))
        return m.found;
    m.searchedFrom = from;
    m.found = findChar(c, searchFrom);
    return m.found;
}

qsizetype TextCursor::find(char16_t c, qsizetype p)
{
    if (c >= kMemoChars)
        return find(QStringView(&c, 1), p);
    if (p < 1)
        fail("find start", p);
    const qsizetype from = m_start + p - 1;
    if (from >= m_page.size())
        return 0;
    const qsizetype at = findCharMemo(c, from);
    return at < 0 ? 0 : at - m_start + 1;
}

qsizetype TextCursor::find(QStringView s, qsizetype p)
{
    return findNeedle(s, p, false);
}

qsizetype TextCursor::findNeedle(QStringView s, qsizetype p, bool literal)
{
    if (p < 1)
        fail("find start", p);
    const qsizetype length = m_page.size() - m_start;
    if (s.isEmpty() || p - 1 > length - s.size())
        return 0;
    const qsizetype from = m_start + p - 1;
    const char16_t first = s.front().unicode();
    const qsizetype at = s.size() == 1 && first < kMemoChars ? findCharMemo(first, from) : findAbsolute(s, from, literal);
    return at < 0 ? 0 : at - m_start + 1;
}

QStringView TextCursor::take(qsizetype p, qsizetype n) const
{
    if (p < 1)
        fail("take start", p);
    if (n < 0)
        fail("take length", n);
    const qsizetype length = m_page.size() - m_start;
    if (p > length)
        return {};
    return m_page.sliced(m_start + p - 1, qMin(n, length - (p - 1)));
}

void TextCursor::from(qsizetype p)
{
    if (p < 1)
        fail("from start", p);
    m_start = qMin(m_page.size(), m_start + p - 1);
}

QStringView TextCursor::left(qsizetype n) const
{
    if (n < 0)
        fail("left length", n);
    return m_page.sliced(m_start, qMin(n, m_page.size() - m_start));
}

QStringView TextCursor::trim(QStringView t)
{
    qsizetype b = 0;
    qsizetype e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.sliced(b, e - b);
}
