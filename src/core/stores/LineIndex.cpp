#include "core/stores/LineIndex.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>

namespace {

// Qt's hash of a byte run reads it many bytes at a time (a record is looked up twice per row of every
// refresh); the table is rebuilt from the file in every run, so the hash need not be stable across runs.
std::uint32_t hashOf(QByteArrayView bytes)
{
    return std::uint32_t(qHashBits(bytes.data(), size_t(bytes.size())));
}

constexpr std::uint64_t slotOf(std::uint32_t hash, std::size_t line)
{
    return std::uint64_t(hash) << 32 | std::uint64_t(line + 1);
}

constexpr std::uint32_t hashIn(std::uint64_t slot)
{
    return std::uint32_t(slot >> 32);
}

constexpr std::size_t lineIn(std::uint64_t slot)
{
    return std::size_t(std::uint32_t(slot)) - 1;
}

} // namespace

void LineIndex::clear()
{
    m_bytes = QByteArray();
    m_tail = QByteArray();
    m_sealed = false;
    m_starts.assign(1, 0);
    m_slots.clear();
}

void LineIndex::reserve(qsizetype lines, qsizetype bytes)
{
    m_bytes.reserve(bytes);
    m_starts.reserve(std::size_t(lines) + 1);
}

void LineIndex::seal()
{
    m_sealed = true;
}

qsizetype LineIndex::sealedStart(qsizetype i) const
{
    return m_sealed && m_starts[std::size_t(i)] < m_bytes.size() ? m_starts[std::size_t(i)] : -1;
}

QByteArrayView LineIndex::line(std::size_t i) const
{
    const qsizetype start = m_starts[i], size = m_starts[i + 1] - start;
    if (m_sealed && start >= m_bytes.size())
        return QByteArrayView(m_tail.constData() + (start - m_bytes.size()), size);
    return QByteArrayView(m_bytes.constData() + start, size);
}

void LineIndex::expect(qsizetype lines, qsizetype bytes)
{
    QByteArray &to = m_sealed ? m_tail : m_bytes;
    to.reserve(to.size() + bytes);
    m_starts.reserve(m_starts.size() + std::size_t(lines));
    const std::size_t needed = (std::size_t(size()) + std::size_t(lines)) * 2;
    if (needed > m_slots.size())
        grow(std::bit_ceil(needed));
}

void LineIndex::grow(std::size_t atLeast)
{
    std::vector<std::uint64_t> old = std::move(m_slots);
    const std::size_t capacity = std::max(old.empty() ? 1024 : old.size() * 2, atLeast);
    m_slots.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (const std::uint64_t entry : old) {
        if (entry == 0)
            continue;
        std::size_t slot = hashIn(entry) & mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

void LineIndex::add(QByteArrayView text)
{
    const std::uint32_t h = hashOf(text);
    const std::size_t number = m_starts.size() - 1;
    if (m_sealed) {
        m_tail.append(text.data(), text.size());
        m_starts.push_back(m_bytes.size() + m_tail.size());
    } else {
        m_bytes.append(text.data(), text.size());
        m_starts.push_back(m_bytes.size());
    }
    // Kept at most half full so that probes stay short.
    if ((number + 1) * 2 > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = h & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = slotOf(h, number);
}

bool LineIndex::contains(QByteArrayView text) const
{
    if (m_slots.empty())
        return false;
    const std::uint32_t h = hashOf(text);
    return containsFrom(h & (m_slots.size() - 1), h, text);
}

bool LineIndex::containsFrom(std::size_t slot, std::uint32_t h, QByteArrayView text) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint64_t entry = m_slots[slot];
        if (hashIn(entry) == h && line(lineIn(entry)) == text)
            return true;
    }
    return false;
}

void LineIndex::containsEach(const QByteArrayView *lines, qsizetype count, char *found) const
{
    if (m_slots.empty()) {
        std::fill(found, found + count, 0);
        return;
    }
    const std::size_t mask = m_slots.size() - 1;
    constexpr qsizetype kAhead = 16;
    std::uint32_t hashes[kAhead];
    std::size_t starts[kAhead];
    for (qsizetype base = 0; base < count; base += kAhead) {
        const qsizetype n = std::min(kAhead, count - base);
        // Each step asks for what the next one reads: the slot, then the line's place in the bytes.
        for (qsizetype k = 0; k < n; ++k) {
            hashes[k] = hashOf(lines[base + k]);
            starts[k] = hashes[k] & mask;
            __builtin_prefetch(&m_slots[starts[k]]);
        }
        for (qsizetype k = 0; k < n; ++k) {
            std::size_t slot = starts[k];
            while (m_slots[slot] != 0 && hashIn(m_slots[slot]) != hashes[k])
                slot = (slot + 1) & mask;
            starts[k] = slot;
            if (m_slots[slot] != 0)
                __builtin_prefetch(&m_starts[lineIn(m_slots[slot])]);
        }
        for (qsizetype k = 0; k < n; ++k)
            found[base + k] = containsFrom(starts[k], hashes[k], lines[base + k]) ? 1 : 0;
    }
}
