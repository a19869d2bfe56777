#include "gui/compact/StrongestOnTag.h"

#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/settings/TextNumber.h"

namespace {
// Sub-items of a table row as the tag reads them.
constexpr int kDate = 1;
constexpr int kTime = 2;
constexpr int kPlace = 6;
} // namespace

int StrongestOnTag::bestRow(const EventTable &table)
{
    double best = 0;
    int row = -1;
    for (int r = 0; r < table.rows(); ++r) {
        const double m = TextNumber::value(table.cell(r, 0));
        if (m > best) {
            best = m;
            row = r;
        }
    }
    return row;
}

StrongestOnTag::Rows StrongestOnTag::compute(const EventTable &table, const LatestEventLine &latest,
                                             const std::optional<Record> &stored)
{
    Rows rows;
    if (table.rows() == 0)
        return rows;
    rows.tableRead = true;

    const int best = bestRow(table);
    const double bestMagnitude = best < 0 ? 0 : TextNumber::value(table.cell(best, 0));
    const bool storedWins = stored && !stored->magnitude.isEmpty()
                            && TextNumber::value(stored->magnitude) > bestMagnitude;
    if (storedWins) {
        rows.strong = Row{QStringLiteral("Strong: ") + stored->magnitude,
                          QStringLiteral("location: ") + stored->place,
                          QStringLiteral("time : ") + stored->date + QStringLiteral("  ") + stored->time};
    } else if (best >= 0) {
        rows.strong = Row{QStringLiteral("Strong: ") + TextNumber::plain(bestMagnitude),
                          QStringLiteral("location: ") + table.cell(best, kPlace),
                          QStringLiteral("time : ") + table.cell(best, kDate) + QStringLiteral("  ")
                              + table.cell(best, kTime)};
    }

    if (!latest.isEmpty()) {
        rows.last = Row{QStringLiteral("Last: ") + latest.magnitude(), QStringLiteral("location: ") + latest.place(),
                        QStringLiteral("time: ") + table.cell(0, kDate) + QStringLiteral("  ") + latest.timeText()};
    }
    return rows;
}
