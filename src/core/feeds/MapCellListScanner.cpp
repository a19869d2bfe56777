#include "core/feeds/MapCellListScanner.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/TextCursor.h"

bool MapCellListScanner::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.table)
        return false;
    context.table->setEventColumns(EventTable::ListLayout);
    TextCursor r(page);
    EventFields f(10);
    RowStep step(context);
    try {
        for (;;) {
            const qsizetype a = r.find(u"MAP<", 1);
            const qsizetype b = r.find(u"<", a + 28);
            if (a == 0)
                return true;
            f.setView(1, TextCursor::trim(r.take(a + 29, b - a - 29)));
            const qsizetype d = r.find(u">", b);
            f.setView(8, r.take(b + 9, d - b - 10));
            r.from(d + 1);
            for (int i = 1; i <= 4; ++i) {
                const qsizetype blank = r.find(u" ", 1);
                f.setView(i + 1, TextCursor::trim(r.left(blank - 1)));
                r.from(blank + 1);
            }
            const qsizetype lt = r.find(u"<", 1);
            f.setView(6, TextCursor::trim(r.left(lt - 1)));
            const qsizetype g = r.find(u"<", lt + 1);
            f.setView(7, TextCursor::trim(r.take(lt + 4, g - lt - 4)));
            // R is not shortened past the depth: the next "MAP<" is searched from there.
            step.standard(f);
            if (r.atEnd())
                return true;
        }
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
