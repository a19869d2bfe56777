#pragma once

#include <QString>
#include <array>
#include <optional>

class EventTable;
class LatestEventLine;

// The texts of the long tag's two rows: the Last row from the latest-event line, the Strong row from the
// strongest event of the table or from the stored record, whichever is stronger.
class StrongestOnTag
{
public:
    using Row = std::array<QString, 3>;
    // The stored strongest-event record (LastBig, BigPlace, BigTime, BigDate).
    struct Record
    {
        QString magnitude, place, time, date;
    };
    struct Rows
    {
        // Nothing at all when the table is empty.
        bool tableRead = false;
        // No Strong row when no row is above magnitude 0 and no stored record is stronger.
        std::optional<Row> strong;
        // No Last row while there is no latest-event line.
        std::optional<Row> last;
    };

    // stored: the record when "Keep highest Magnitude" is chosen, nothing under "Update on refresh!".
    static Rows compute(const EventTable &table, const LatestEventLine &latest, const std::optional<Record> &stored);
    // The first row with the greatest magnitude above 0; -1 when there is none.
    static int bestRow(const EventTable &table);
};
