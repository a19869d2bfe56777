#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <limits>

// The remaining page text R of a scanner and the cutting operations on it. Positions are 1-based in R as it
// stands; R is a view that only moves its start forward, so no cut copies the page and positions are 64-bit.
// An out-of-range argument throws ScanError, which ends the scan.
class TextCursor
{
public:
    explicit TextCursor(QStringView page);

    // Position of the first s in R at or after p (case-sensitive), 0 if none. p below 1 is an error.
    qsizetype find(QStringView s, qsizetype p);
    qsizetype find(char16_t c, qsizetype p);
    // A string literal as the needle (only literals: the memo knows them by their address): its length is known
    // without counting, and a single character takes the short way.
    template <size_t N>
    qsizetype find(const char16_t (&s)[N], qsizetype p) { return N == 2 ? find(s[0], p) : findNeedle({s, N - 1}, p, true); }
    // The same as find(s, p) when that lies before position limit, else 0; only the text before limit is read,
    // and a later call for the same needle reads none of it again. For a marker that matters only before another.
    qsizetype findBefore(QStringView s, qsizetype p, qsizetype limit);
    // Whether s occurs in R at or after p (p below 1 is an error). The page is searched once, from its end.
    bool occurs(QStringView s, qsizetype p);
    // The n characters from p (fewer if R ends first, empty past the end). p below 1 or n below 0 is an error.
    QStringView take(qsizetype p, qsizetype n) const;
    // R becomes the text from p to its end (empty past the end). p below 1 is an error.
    void from(qsizetype p);
    // The first n characters of R. n below 0 is an error.
    QStringView left(qsizetype n) const;
    // t without leading and trailing blanks (code 32 only).
    static QStringView trim(QStringView t);

    QStringView rest() const { return m_page.mid(m_start); }
    bool atEnd() const { return m_start >= m_page.size(); }
    qsizetype length() const { return m_page.size() - m_start; }

private:
    // The first occurrence of a needle found from some absolute start, so that searching again for the same
    // marker from a later start does not walk the same text twice (a page without line feeds, say).
    struct Memo
    {
        QString needle;
        // Where the caller's needle was when last seen: the markers are literals, so this finds the entry
        // before any text is compared.
        const QChar *key = nullptr;
        qsizetype searchedFrom = 0;
        qsizetype found = -1; // absolute index, -1 for none
    };

    // The same for single characters below 128, the most searched: a slot per character, no lookup.
    struct CharMemo
    {
        qsizetype searchedFrom = std::numeric_limits<qsizetype>::max();
        qsizetype found = -1;
    };
    static constexpr char16_t kMemoChars = 128;
    // Characters a single-character search looks at itself before it asks the memo.
    static constexpr qsizetype kNearChars = 16;

    qsizetype findNeedle(QStringView s, qsizetype p, bool literal);
    qsizetype findAbsolute(QStringView s, qsizetype from, bool literal);
    qsizetype findCharMemo(char16_t c, qsizetype from);
    qsizetype findIn(Memo &m, qsizetype from);
    // The first start of needle in [from, lastStart], -1 if none.
    qsizetype search(const QString &needle, qsizetype from, qsizetype lastStart) const;
    qsizetype findChar(char16_t c, qsizetype from) const;

    QStringView m_page;
    qsizetype m_start = 0;
    std::array<Memo, 8> m_memos;
    std::array<CharMemo, kMemoChars> m_charMemos;
    // What findBefore knows: no start of needle in [clearFrom, clearTo).
    struct Bounded
    {
        QString needle;
        qsizetype clearFrom = 0;
        qsizetype clearTo = 0;
    };
    Bounded m_bounded;
    // What occurs knows: the last start of needle in the page, -1 for none.
    struct Last
    {
        QString needle;
        qsizetype start = -1;
    };
    Last m_last;
    // The entry last used for a needle at a given address, by a hash of the address.
    std::array<quint8, 16> m_hints{};
    int m_nextMemo = 0;
};
