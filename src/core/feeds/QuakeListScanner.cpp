#include "core/feeds/QuakeListScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/TextCursor.h"

bool QuakeListScanner::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    context.table->setEventColumns(EventTable::ListLayout);
    TextCursor r(page);
    EventFields f(20);
    RowStep step(context);
    try {
        for (;;) {
            const qsizetype a = r.find(u"/recenteqs/Quakes/", 1);
            if (a == 0)
                return true;
            const qsizetype b = r.find(u" ", a - 14);
            f.setView(1, TextCursor::trim(r.take(a - 15, b - (a - 15))));
            r.from(b + 1);
            const qsizetype d = r.find(u"=", 1);
            qsizetype e = r.find(u">", d + 1);
            f.setView(8, r.take(d + 3, e - d - 4));
            for (int i = 1; i <= 4; ++i) {
                r.from(e + 1);
                const qsizetype g = r.find(u" ", 1);
                f.setView(i + 1, r.left(g - 1));
                e = g;
            }
            const qsizetype h = r.find(u"<", 1);
            f.setView(6, r.take(e + 1, h - e - 1));
            r.from(h + 1);
            const qsizetype k = r.find(u">", 1);
            qsizetype n = r.find(u"\n", 1);
            // A page with CR LF line ends: the CR belongs to the line end, not to the place.
            if (n > 1 && r.take(n - 1, 1).front() == u'\r')
                --n;
            const qsizetype m = r.find(u"<", 1);
            if (m < n)
                n = m;
            // A length, not an end position: the place runs from after the closing tag's ">" to the line's end.
            f.setView(7, TextCursor::trim(r.take(k + 1, n - 4)));
            step.standard(f);
            if (r.atEnd())
                return true;
        }
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
