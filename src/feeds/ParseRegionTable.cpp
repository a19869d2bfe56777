/*
 * Reads a region table by cutting the page's text forward, cell by cell, from the heading on. A
 * row's three texts and one link go to the table in its region layout; before the loop goes on,
 * the row is also rearranged into a standard record for the row step. A ScanError ends the scan,
 * and rows already added stay.
 */
#include "feeds/ParseRegionTable.h"

#include "feeds/EventFields.h"
#include "feeds/EventTable.h"
#include "feeds/RowStep.h"
#include "feeds/ScanContext.h"
#include "feeds/ScanError.h"
#include "feeds/TextCursor.h"

#include <QStringList>

void ParseRegionTable::standardRecord(const EventFields &region, EventFields &standard)
{
    standard.clear();
    QString date;
    QString time;
    const QStringList words = region.value(1).split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // Just the first word with a colon becomes the time: "12 May 10:20 UTC" gives time "10:20"
        // and date "12 May UTC".
        if (time.isEmpty() && word.contains(u':')) {
            time = word;
        } else {
            if (!date.isEmpty())
                date += u' ';
            date += word;
        }
    }
    standard.set(EventFields::Magnitude, region.value(2));
    standard.set(EventFields::Date, date);
    standard.set(EventFields::Time, time);
    standard.set(EventFields::Place, region.value(3));
    standard.set(EventFields::Link, region.value(4));
}

bool ParseRegionTable::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    TextCursor r(page);
    try {
        const qsizetype a = r.find(u"<td><center>Region</center></td>", 1);
        // A page without the heading counts as a successful scan with no rows, and the table's
        // columns are left alone.
        if (a == 0)
            return true;
        context.table->SetEventColumns(EventTable::RegionLayout);
        r.from(a + 1);
        EventFields f(4);
        EventFields standard(8);
        RowStep step(context);
        do {
            qsizetype c = 0;
            for (int i = 1; i <= 3; ++i) {
                const qsizetype b = r.find(u"href", 1);
                c = r.find(u"html", 1);
                // With b at 4 and c at 12 this takes 6 characters from 10, just past the opening
                // quote, through the end of "html". Each cell overwrites field 4, so the third
                // link stays.
                f.set(4, r.take(b + 6, c - b - 2).toString());
                r.from(c + 6);
                const qsizetype d = r.find(u"<", 1);
                f.set(i, r.left(d - 1).toString());
            }
            context.table->addRegionRow(f);
            // c was found before the last cut, so this ends the loop when the table's end is about a row away.
            if (r.find(u"</table>", 1) < c)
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
