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
    // Fixes the lines held so far in their buffer (which others may then share without a copy); later lines
    // go to a buffer of their own.
    void seal();
    // The buffer of the sealed lines (shared, not copied), empty before seal().
    QByteArray sealedBytes() const { return m_sealed ? m_bytes : QByteArray(); }
    // Where line i starts in sealedBytes(), or -1 when it came after the seal.
    qsizetype sealedStart(qsizetype i) const;
    void reserve(qsizetype lines, qsizetype bytes);
    // Room for this many more lines of this many more bytes, the table grown for them at once.
    void expect(qsizetype lines, qsizetype bytes);
    void add(QByteArrayView line);
    bool contains(QByteArrayView line) const;
    // Looks many lines up at once: found[i] is 1 when lines[i] is held, else 0. The table is asked for ahead,
    // so that a pass over thousands of records does not wait on the memory record by record.
    void containsEach(const QByteArrayView *lines, qsizetype count, char *found) const;
    qsizetype size() const { return qsizetype(m_starts.size()) - 1; }
    QByteArrayView line(std::size_t i) const;

private:
    // Doubles the table (at least to the given size, a power of two).
    void grow(std::size_t atLeast = 0);
    // Whether the line is held, its probe starting at the given slot.
    bool containsFrom(std::size_t slot, std::uint32_t hash, QByteArrayView text) const;

    QByteArray m_bytes;
    // Lines added after the seal, at offsets from m_bytes.size() on.
    QByteArray m_tail;
    bool m_sealed = false;
    std::vector<qsizetype> m_starts{0}; // line i is [m_starts[i], m_starts[i + 1]) of m_bytes followed by m_tail
    // The line's hash in the upper half, its number + 1 in the lower; 0 = empty. A probe reads the line only
    // when the hashes agree, and a growth needs nothing but the slots.
    std::vector<std::uint64_t> m_slots;
};
