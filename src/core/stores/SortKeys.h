#pragma once

#include <QStringView>
#include <QVariant>
#include <Qt>
#include <cstdint>
#include <string_view>
#include <vector>

// The texts of one list column, cut once and folded for the lists' comparison (text, case ignored, as
// QString::compare with Qt::CaseInsensitive), so that a sort or a search compares plain code units.
// A cell without a value (an invalid QVariant) comes after every text, as in the lists' earlier sort.
class SortKeys
{
public:
    void reserve(int rows, qsizetype chars);
    void append(const QVariant &value);
    void append(QStringView text);
    int size() const { return int(m_heads.size()); }

    // <0, 0 or >0 as row a's key comes before, with or after row b's.
    int compare(int a, int b) const;
    // The rows in key order; rows of equal keys keep the order they are shown in (place[row], or the rows' own
    // order when place is empty) in both directions.
    std::vector<int> order(Qt::SortOrder order, const std::vector<int> &place = {}) const;
    // <0 when the row's key comes before every key starting with the folded prefix, 0 when it starts with
    // it, >0 when it comes after them.
    int comparePrefix(int row, std::u16string_view folded) const;

    static std::u16string fold(QStringView text);

private:
    std::u16string_view key(int row) const;

    std::vector<char16_t> m_text;
    std::vector<qsizetype> m_ends;
    // The first four folded code units, big-endian: most comparisons end here.
    std::vector<std::uint64_t> m_heads;
    std::vector<char> m_missing;
    bool m_anyMissing = false;
};
