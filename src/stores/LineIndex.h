#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

// A set of text lines held compactly (the bytes of every line in one buffer plus an open-addressing
// table of line numbers), so that looking a record up costs the same for a thousand lines as for
// millions, and exactly: a hash match is confirmed against the stored bytes.
class LineIndex
{
public:
    void clear();
    void reserve(qsizetype lines, qsizetype bytes);
    void add(QByteArrayView line);
    bool contains(QByteArrayView line) const;
    qsizetype size() const { return qsizetype(m_hashes.size()); }

private:
    QByteArrayView line(std::size_t i) const;
    void grow();

    QByteArray m_bytes;
    std::vector<qsizetype> m_starts{0}; // line i is m_bytes[m_starts[i], m_starts[i + 1])
    std::vector<std::uint64_t> m_hashes;
    std::vector<std::uint32_t> m_slots; // line number + 1, 0 = empty
};
