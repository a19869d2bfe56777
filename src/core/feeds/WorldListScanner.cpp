#include "core/feeds/WorldListScanner.h"

#include "core/feeds/EventAddress.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/RowStep.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/ScanError.h"
#include "core/feeds/SnapshotStep.h"
#include "core/feeds/TextCursor.h"

bool WorldListScanner::scan(QStringView page, ScanContext &context)
{
    context.error.clear();
    if (!context.snapshotMode) {
        if (!context.table)
            return false;
        context.table->setEventColumns(EventTable::ListLayout);
    }
    TextCursor r(page);
    EventFields f(10);
    RowStep step(context);
    try {
        for (;;) {
            // Without a "MAP" left, K is 0 and the second search fails: the page must carry one after its
            // last row.
            const qsizetype K = r.find(u"MAP", 1);
            const qsizetype a = r.find(u"nowrap>", K);
            if (a == 0)
                return true;
            const qsizetype b = r.find(u"<", a);
            f.setView(1, TextCursor::trim(r.take(a + 7, b - a - 7)));
            qsizetype L = b;
            if (f.view(1).isEmpty()) {
                const qsizetype d = r.find(u"strong>", a);
                const qsizetype e = r.find(u"<", d);
                f.setView(1, TextCursor::trim(r.take(d + 7, e - d - 7)));
                L = e;
                if (f.view(1).isEmpty()) {
                    const qsizetype h = d + 29;
                    const qsizetype l = r.find(u"<", h);
                    f.setView(1, TextCursor::trim(r.take(h, l - h)));
                    L = l;
                }
            }
            r.from(L + 1);
            const qsizetype e = r.find(u"href=", 1);
            const qsizetype fp = r.find(u">", e);
            f.setView(8, r.take(e + 7, fp - e - 8));
            r.from(fp + 1);
            const qsizetype l = r.find(u" ", 1);
            const qsizetype m = r.find(u"<", l);
            f.setView(2, r.left(l - 1));
            f.setView(3, r.take(l + 1, m - l - 1));
            for (int k = 1; k <= 3; ++k) {
                const qsizetype u = r.find(u"nowrap>", 1);
                const qsizetype v = r.find(u">", u + 8);
                const qsizetype w = r.find(u"<", v);
                f.setView(k + 3, TextCursor::trim(r.take(v + 1, w - v - 1)));
                r.from(w + 1);
            }
            const qsizetype u = r.find(u"<td>", 1);
            const qsizetype v = u + 4;
            const qsizetype w = r.find(u"<", v);
            f.setView(7, r.take(v, w - v));
            if (f.view(7).isEmpty()) {
                const qsizetype D = r.find(u"strong>", v);
                const qsizetype E = r.find(u"<", D);
                f.setView(7, TextCursor::trim(r.take(D + 7, E - D - 7)));
                if (f.view(7).isEmpty()) {
                    const qsizetype H = D + 29;
                    const qsizetype I = r.find(u"<", H);
                    f.setView(7, TextCursor::trim(r.take(H, I - H)));
                }
            }
            if (context.snapshotMode) {
                SnapshotStep::show(f, EventAddress::resolve(context.hostRoot, f.value(EventFields::Link)), context);
                return true;
            }
            step.standard(f);
            if (r.atEnd())
                return true;
        }
    } catch (const ScanError &error) {
        context.error = error.reason();
        return false;
    }
}
