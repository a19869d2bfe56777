#include "core/feeds/MapLinkListScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/TextCursor.h"

bool MapLinkListScanner::scan(QStringView page, ScanContext &context)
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
            // The lower-case marker decides whether there is another row; an upper-case one before it
            // only moves the start.
            qsizetype a = r.find(u">map</A>", 1);
            if (a == 0)
                return true;
            // Only one before it counts, so the text after the lower-case marker is not searched for it.
            const qsizetype b = r.findBefore(u">MAP</A>", 1, a);
            if (b > 0)
                a = r.find(u">", b + 8) - 6;
            r.from(a + 8);
            const qsizetype c = r.find(u"<", 1);
            f.setView(1, TextCursor::trim(r.left(c - 1)));
            r.from(c + 1);
            const qsizetype d = r.find(u">", 1);
            const QStringView link = r.take(10, d - 11);
            f.setView(8, link);
            r.from(link.size() + 12);
            for (int i = 1; i <= 4; ++i) {
                const qsizetype e = r.find(u" ", 1);
                f.setView(i + 1, r.left(e - 1));
                r.from(e + 1);
            }
            const qsizetype fp = r.find(u"<", 1);
            f.setView(6, TextCursor::trim(r.left(fp - 1)));
            r.from(fp + 5);
            const qsizetype g = r.find(u"<", 1);
            f.setView(7, TextCursor::trim(r.left(g - 2)));
            r.from(g + 5);
            step.standard(f);
            if (r.atEnd())
                return true;
        }
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
