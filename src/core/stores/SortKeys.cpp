#include "core/stores/SortKeys.h"

#include <QChar>
#include <algorithm>

namespace {

// The code units of a text as QString::compare folds them when it ignores case.
void foldInto(QStringView text, std::vector<char16_t> &out)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
            out.push_back(QChar::highSurrogate(folded));
            out.push_back(QChar::lowSurrogate(folded));
            ++i;
        } else {
            out.push_back(char16_t(QChar::toCaseFolded(char32_t(c))));
        }
    }
}

std::uint64_t headOf(std::u16string_view key)
{
    std::uint64_t head = 0;
    for (std::size_t k = 0; k < 4; ++k)
        head = head << 16 | (k < key.size() ? key[k] : 0);
    return head;
}

} // namespace

std::u16string SortKeys::fold(QStringView text)
{
    std::vector<char16_t> out;
    foldInto(text, out);
    return std::u16string(out.begin(), out.end());
}

void SortKeys::reserve(int rows, qsizetype chars)
{
    m_text.reserve(std::size_t(chars));
    m_ends.reserve(std::size_t(rows));
    m_heads.reserve(std::size_t(rows));
    m_missing.reserve(std::size_t(rows));
}

void SortKeys::append(const QVariant &value)
{
    if (!value.isValid()) {
        m_ends.push_back(qsizetype(m_text.size()));
        m_heads.push_back(~std::uint64_t(0));
        m_missing.push_back(1);
        m_anyMissing = true;
        return;
    }
    const QString text = value.toString();
    append(QStringView(text));
}

void SortKeys::append(QStringView text)
{
    foldInto(text, m_text);
    m_ends.push_back(qsizetype(m_text.size()));
    m_heads.push_back(headOf(key(size())));
    m_missing.push_back(0);
}

std::u16string_view SortKeys::key(int row) const
{
    const qsizetype start = row > 0 ? m_ends[std::size_t(row - 1)] : 0;
    const qsizetype end = std::size_t(row) < m_ends.size() ? m_ends[std::size_t(row)] : qsizetype(m_text.size());
    return std::u16string_view(m_text.data() + start, std::size_t(end - start));
}

int SortKeys::compare(int a, int b) const
{
    const std::uint64_t ha = m_heads[std::size_t(a)], hb = m_heads[std::size_t(b)];
    if (ha != hb)
        return ha < hb ? -1 : 1;
    if (m_anyMissing) {
        const bool ma = m_missing[std::size_t(a)], mb = m_missing[std::size_t(b)];
        if (ma || mb)
            return int(ma) - int(mb);
    }
    return key(a).compare(key(b));
}

std::vector<int> SortKeys::order(Qt::SortOrder direction, const std::vector<int> &place) const
{
    struct Item
    {
        std::uint64_t head;
        int row;
        int place;
        // The key's length when the head holds all of it, else -1.
        int shortLength;
    };
    std::vector<Item> items(m_heads.size());
    const bool placed = place.size() == items.size();
    for (std::size_t r = 0; r < items.size(); ++r) {
        const std::size_t length = m_missing[r] ? 5 : key(int(r)).size();
        items[r] = Item{m_heads[r], int(r), placed ? place[r] : int(r), length <= 4 ? int(length) : -1};
    }
    const bool up = direction == Qt::AscendingOrder;
    std::sort(items.begin(), items.end(), [this, up](const Item &a, const Item &b) {
        int c;
        if (a.head != b.head)
            c = a.head < b.head ? -1 : 1;
        else if (a.shortLength >= 0 && b.shortLength >= 0)
            c = a.shortLength - b.shortLength; // the heads agree: the shorter key is the start of the other
        else
            c = compare(a.row, b.row);
        if (c == 0)
            return a.place < b.place;
        return up ? c < 0 : c > 0;
    });
    std::vector<int> rows(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        rows[k] = items[k].row;
    return rows;
}

int SortKeys::comparePrefix(int row, std::u16string_view folded) const
{
    if (m_missing[std::size_t(row)])
        return 1;
    const std::u16string_view k = key(row);
    const std::u16string_view head = k.substr(0, std::min(k.size(), folded.size()));
    const int c = head.compare(folded);
    if (c != 0)
        return c;
    return k.size() < folded.size() ? -1 : 0;
}
