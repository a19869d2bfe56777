#include "feeds/TextCursor.h"

#include "feeds/ScanError.h"

namespace {

[[noreturn]] void fail(const char *operation, qsizetype value)
{
    throw ScanError(QStringLiteral("%1 out of range (%2)").arg(QLatin1String(operation)).arg(value));
}

} // namespace

qsizetype TextCursor::findAbsolute(QStringView s, qsizetype from)
{
    for (Memo &m : m_memos) {
        if (m.needle.size() != s.size() || m.needle != s || from < m.searchedFrom)
            continue;
        if (m.found < 0 || m.found >= from)
            return m.found;
        m.searchedFrom = from;
        m.found = m_page.indexOf(s, from);
        return m.found;
    }
    Memo &m = m_memos[m_nextMemo];
    m_nextMemo = (m_nextMemo + 1) % int(m_memos.size());
    m = Memo{s.toString(), from, m_page.indexOf(s, from)};
    return m.found;
}

qsizetype TextCursor::find(QStringView s, qsizetype p)
{
    if (p < 1)
        fail("find start", p);
    const qsizetype length = m_page.size() - m_start;
    if (s.isEmpty() || p - 1 > length - s.size())
        return 0;
    const qsizetype at = findAbsolute(s, m_start + p - 1);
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
