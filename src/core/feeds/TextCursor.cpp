#include "core/feeds/TextCursor.h"

#include "core/feeds/ScanError.h"

#include <cstring>

namespace {

[[noreturn]] void fail(const char *operation, qsizetype value)
{
    throw ScanError(QStringLiteral("%1 out of range (%2)").arg(QLatin1String(operation)).arg(value));
}

} // namespace

TextCursor::TextCursor(QStringView page) : m_page(page) {}

qsizetype TextCursor::findChar(char16_t c, qsizetype from) const
{
    return m_page.indexOf(QChar(c), from);
}

qsizetype TextCursor::search(const QString &needle, qsizetype from, qsizetype lastStart) const
{
    // The library looks for the needle's first character many characters at a time; the rest is compared
    // where it is.
    const QStringView starts = m_page.first(lastStart + 1);
    const QChar first = needle.front();
    const QStringView rest = QStringView(needle).sliced(1);
    for (qsizetype at = starts.indexOf(first, from); at >= 0; at = starts.indexOf(first, at + 1)) {
        if (m_page.sliced(at + 1, rest.size()) == rest)
            return at;
    }
    return -1;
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
    for (std::size_t i = 0; i < m_memos.size(); ++i) {
        Memo &m = m_memos[i];
        if (from < m.searchedFrom || !same(m))
            continue;
        m.key = s.data();
        hint = quint8(i);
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
    // Most searches end within a few characters (a number, a date, a tag): those need no memo.
    const qsizetype near = qMin(m_page.size(), from + kNearChars);
    for (qsizetype i = from; i < near; ++i) {
        if (m_page[i] == QChar(c))
            return i;
    }
    CharMemo &m = m_charMemos[c];
    if (from >= m.searchedFrom && (m.found < 0 || m.found >= from))
        return m.found;
    m.searchedFrom = from;
    m.found = near < m_page.size() ? findChar(c, near) : -1;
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
