/*
 * An append-only set of byte lines with fast lookup. The text lies end to end in one buffer, with
 * start offsets and hashes in parallel arrays, and an open-addressing table maps a hash to a line
 * number. add() does not look for duplicates; callers ask contains() first if they care.
 */
#include "stores/LineIndex.h"

namespace {

// FNV-1a, 64 bits: cheap, and stable across runs (the table is rebuilt from the file anyway).
std::uint64_t hashOf(QByteArrayView bytes)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : bytes) {
        // Without the cast, bytes above 127 could sign-extend and flip the upper bits as well.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace

void LineIndex::clear()
{
    m_bytes.clear();
    // There is always one more start than lines: line i ends where i + 1 begins, so the leading 0
    // must exist before the first add().
    m_starts.assign(1, 0);
    m_hashes.clear();
    m_slots.clear();
}

void LineIndex::reserve(qsizetype lines, qsizetype bytes)
{
    m_bytes.reserve(bytes);
    m_starts.reserve(std::size_t(lines) + 1);
    m_hashes.reserve(std::size_t(lines));
}

QByteArrayView LineIndex::line(std::size_t i) const
{
    return QByteArrayView(m_bytes.constData() + m_starts[i], m_starts[i + 1] - m_starts[i]);
}

void LineIndex::grow()
{
    // Stays a power of two, as masking with capacity - 1 requires.
    std::size_t capacity = m_slots.empty() ? 1024 : m_slots.size() * 2;
    m_slots.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < m_hashes.size(); ++i) {
        std::size_t slot = m_hashes[i] & mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        // Stored as index + 1, because 0 marks a free slot.
        m_slots[slot] = std::uint32_t(i + 1);
    }
}

void LineIndex::add(QByteArrayView text)
{
    const std::uint64_t h = hashOf(text);
    m_bytes.append(text.data(), text.size());
    m_starts.push_back(m_bytes.size());
    m_hashes.push_back(h);
    // Kept at most half full so that probes stay short.
    if (m_hashes.size() * 2 > m_slots.size()) {
        // The 513th line makes 1026 > 1024, so the table doubles to 2048. The new hash is already
        // in m_hashes, so grow() places this line too.
        grow();
        return;
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = h & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = std::uint32_t(m_hashes.size());
}

bool LineIndex::contains(QByteArrayView text) const
{
    if (m_slots.empty())
        return false;
    const std::uint64_t h = hashOf(text);
    const std::size_t mask = m_slots.size() - 1;
    // Ends at a free slot, which the half-full limit guarantees. Equal hashes are confirmed by
    // comparing the bytes.
    for (std::size_t slot = h & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t i = m_slots[slot] - 1;
        if (m_hashes[i] == h && line(i) == text)
            return true;
    }
    return false;
}
