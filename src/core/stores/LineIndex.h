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
    // Room for this many more lines of this many more bytes, the table grown for them at once.
    void expect(qsizetype lines, qsizetype bytes);
    void add(QByteArrayView line);
    bool contains(QByteArrayView line) const;
    // Looks many lines up at once: found[i] is 1 when lines[i] is held, else 0. The table is asked for ahead,
    // so that a pass over thousands of records does not wait on the memory record by record.
    void containsEach(const QByteArrayView *lines, qsizetype count, char *found) const;
    qsizetype size() const { return qsizetype(m_starts.size()) - 1; }

private:
    QByteArrayView line(std::size_t i) const;
    // Doubles the table (at least to the given size, a power of two).
    void grow(std::size_t atLeast = 0);
    // Whether the line is held, its probe starting at the given slot.
    bool containsFrom(std::size_t slot, std::uint32_t hash, QByteArrayView text) const;

    QByteArray m_bytes;
    std::vector<qsizetype> m_starts{0}; // line i is m_bytes[m_starts[i], m_starts[i + 1])
    // The line's hash in the upper half, its number + 1 in the lower; 0 = empty. A probe reads the line only
    // when the hashes agree, and a growth needs nothing but the slots.
    std::vector<std::uint64_t> m_slots;
};
