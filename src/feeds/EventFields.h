#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// The scanners' working record: numbered text fields, index 0 unused. Its capacity differs by page format;
// a field past the capacity is an error for the scanner, as a bounded array would be.
class EventFields
{
public:
    // Standard layout field numbers.
    enum Field { Magnitude = 1, Date = 2, Time = 3, Latitude = 4, Longitude = 5, Depth = 6, Place = 7, Link = 8 };

    explicit EventFields(int lastIndex = 20) : m_fields(lastIndex + 1) {}

    int lastIndex() const { return int(m_fields.size()) - 1; }
    bool has(int index) const { return index >= 0 && index <= lastIndex(); }
    // Empty for an index out of range.
    QString value(int index) const { return has(index) ? m_fields[index] : QString(); }
    // The same as a view, valid until the field changes.
    QStringView view(int index) const { return has(index) ? QStringView(m_fields[index]) : QStringView(); }
    // False (and nothing stored) for an index out of range.
    bool set(int index, const QString &text);
    // The same from a view: the field keeps its buffer when it can, as a scanner refills one record per row.
    bool setText(int index, QStringView text);
    void clear();

private:
    QVector<QString> m_fields;
};
