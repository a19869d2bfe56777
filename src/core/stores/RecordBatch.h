#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <vector>

// The records of one pass over the event table (a history record or a log line per row), as they are written
// (UTF-8), back to back in one buffer: built without a string per cell and looked up all at once.
class RecordBatch
{
public:
    void reserve(qsizetype records, qsizetype bytes);
    // Appends a record: the cells joined by the separator.
    void add(const QStringView *cells, qsizetype count, char separator);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    QByteArrayView at(qsizetype i) const;
    // Every record, valid while the batch is not changed.
    std::vector<QByteArrayView> views() const;

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends; // record i ends at m_ends[i]
};
