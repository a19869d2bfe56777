#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <vector>

// The scanners' working record: numbered text fields, index 0 unused. Its capacity differs by page format;
// a field past the capacity is an error for the scanner, as a bounded array would be.
// A field is a view: either of text the record holds itself (setText) or of the page being scanned (setView),
// which spares a copy per cut. A copy of a record holds all its texts itself. Every field is cut to the
// longest text a cell keeps (CellText) as it is set.
class EventFields
{
public:
    // Standard layout field numbers.
    enum Field { Magnitude = 1, Date = 2, Time = 3, Latitude = 4, Longitude = 5, Depth = 6, Place = 7, Link = 8 };

    explicit EventFields(int lastIndex = 20);
    EventFields(const EventFields &other);
    EventFields &operator=(const EventFields &other);

    int lastIndex() const { return int(m_views.size()) - 1; }
    bool has(int index) const { return index >= 0 && index <= lastIndex(); }
    // Empty for an index out of range.
    QString value(int index) const { return has(index) ? m_views[index].toString() : QString(); }
    // The same as a view, valid until the field changes (and, for a field set by setView, while its text lives).
    QStringView view(int index) const { return has(index) ? m_views[index] : QStringView(); }
    // All fields, index 0 first (lastIndex() + 1 of them).
    const QStringView *views() const { return m_views.data(); }
    // False (and nothing stored) for an index out of range.
    bool set(int index, const QString &text) { return setText(index, text); }
    // Copies the text into the record; the field keeps its buffer from row to row.
    bool setText(int index, QStringView text);
    // Keeps the view itself: the caller keeps its text alive and unchanged while the record is read.
    bool setView(int index, QStringView text);
    void clear();

private:
    std::vector<QStringView> m_views;
    // Texts the record holds itself, by field.
    QVector<QString> m_own;
};
