#include "core/stores/RecordBatch.h"

void RecordBatch::reserve(qsizetype records, qsizetype bytes)
{
    m_bytes.reserve(bytes);
    m_ends.reserve(size_t(records));
}

void RecordBatch::add(const QStringView *cells, qsizetype count, char separator)
{
    const qsizetype start = m_bytes.size();
    qsizetype size = count > 0 ? count - 1 : 0;
    for (qsizetype c = 0; c < count; ++c)
        size += cells[c].size();
    // Cells are mostly ASCII, one byte a character.
    m_bytes.resize(start + size);
    char *to = m_bytes.data() + start;
    char16_t any = 0;
    for (qsizetype c = 0; c < count; ++c) {
        if (c)
            *to++ = separator;
        const char16_t *from = cells[c].utf16();
        const qsizetype n = cells[c].size();
        for (qsizetype k = 0; k < n; ++k) {
            any |= from[k];
            to[k] = char(from[k]);
        }
        to += n;
    }
    if (any >= 0x80) {
        m_bytes.truncate(start);
        for (qsizetype c = 0; c < count; ++c) {
            if (c)
                m_bytes += separator;
            m_bytes += cells[c].toUtf8();
        }
    }
    m_ends.push_back(m_bytes.size());
}

QByteArrayView RecordBatch::at(qsizetype i) const
{
    const qsizetype start = i > 0 ? m_ends[size_t(i - 1)] : 0;
    return QByteArrayView(m_bytes.constData() + start, m_ends[size_t(i)] - start);
}

std::vector<QByteArrayView> RecordBatch::views() const
{
    std::vector<QByteArrayView> all;
    all.reserve(m_ends.size());
    for (qsizetype i = 0; i < size(); ++i)
        all.push_back(at(i));
    return all;
}
