#pragma once

#include "core/alerts/GeoPoint.h"

#include <QString>
#include <QUrl>
#include <optional>

class EventTable;

// One row of the event table read for the alert steps, whatever the table's layout. The region table's rows
// have no position; their link leads to the region's page, not to the event's.
class EventRow
{
public:
    // Row `row` of the table; `base` is the feed's host root, against which relative links are made whole.
    static EventRow read(const EventTable &table, int row, const QUrl &base = QUrl());

    QString magnitudeText;
    QString date;
    QString time;
    QString latitudeText;
    QString longitudeText;
    QString place;
    // The event's own page, whole; empty when the row has none.
    QString link;

    // The number the magnitude text starts with; none when it starts with none.
    std::optional<float> magnitude() const;
    // The magnitude type written after the number ("ML" of "2.5 ML"); empty when there is none.
    QString magnitudeType() const;
    // None when either cell is not a number in range.
    std::optional<GeoPoint> position() const;
    // What names the event from refresh to refresh: its page's address when it has one, else its date, time
    // and position (or place, where the row has no position).
    QString identity() const;

private:
    bool m_regionLayout = false;
};
