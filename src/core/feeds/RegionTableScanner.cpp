#include "core/feeds/RegionTableScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/TextCursor.h"

#include <QStringTokenizer>

void RegionTableScanner::standardRecord(const EventFields &region, EventFields &standard)
{
    // The first word with a colon is the time; the other words, joined by one blank, the date. The date is
    // mostly one word, which needs no text of its own.
    QStringView time;
    QStringView date;
    QString joined;
    int dateWords = 0;
    for (const QStringView word : region.view(1).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (time.isEmpty() && word.contains(u':')) {
            time = word;
            continue;
        }
        if (dateWords == 0) {
            date = word;
        } else {
            if (dateWords == 1)
                joined = date.toString();
            joined += u' ';
            joined += word;
        }
        ++dateWords;
    }
    standard.setView(EventFields::Magnitude, region.view(2));
    if (dateWords > 1)
        standard.setText(EventFields::Date, joined);
    else
        standard.setView(EventFields::Date, date);
    standard.setView(EventFields::Time, time);
    for (int k = EventFields::Latitude; k <= EventFields::Depth; ++k)
        standard.setView(k, {});
    standard.setView(EventFields::Place, region.view(3));
    standard.setView(EventFields::Link, region.view(4));
    for (int k = EventFields::Link + 1; k <= standard.lastIndex(); ++k)
        standard.setView(k, {});
}

bool RegionTableScanner::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    TextCursor r(page);
    try {
        const qsizetype a = r.find(u"<td><center>Region</center></td>", 1);
        if (a == 0)
            return true;
        context.table->setEventColumns(EventTable::RegionLayout);
        r.from(a + 1);
        EventFields f(4);
        EventFields standard(8);
        RowStep step(context);
        do {
            qsizetype c = 0;
            for (int i = 1; i <= 3; ++i) {
                const qsizetype b = r.find(u"href", 1);
                c = r.find(u"html", 1);
                f.setView(4, r.take(b + 6, c - b - 2));
                r.from(c + 6);
                const qsizetype d = r.find(u"<", 1);
                f.setView(i, r.left(d - 1));
            }
            context.table->addRegionRow(f);
            // c was found before the last cut, so this ends the loop when the table's end is about a row away,
            // or when the page has no table end left. Only the text up to c and the page's end are read for it.
            if (c > 0 && (r.findBefore(u"</table>", 1, c) > 0 || !r.occurs(u"</table>", 1)))
                break;
            standardRecord(f, standard);
            step.offer(standard);
        } while (!r.atEnd());
        context.table->setColumnWidth(1, 5000);
        context.table->setColumnWidth(2, 5300);
        context.table->setColumnWidth(3, 1);
        return true;
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
