#include "core/feeds/SnapshotStep.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/ScanContext.h"
#include "core/settings/GlobalMonitor.h"
#include "core/feeds/HitSink.h"

#include <QStringList>

void SnapshotStep::show(const EventFields &fields, const QString &eventPage, ScanContext &context)
{
    if (context.globalMonitor) {
        context.globalMonitor->caption = QStringLiteral("Mag: ") + fields.value(EventFields::Magnitude)
                                         + QStringLiteral("  Where: ") + fields.value(EventFields::Place)
                                         + QStringLiteral("  Time: ") + fields.value(EventFields::Time);
        context.globalMonitor->tag = eventPage;
        context.globalMonitor->toolTip = QStringLiteral("Right click for options");
    }
    if (context.hits) {
        QStringList record;
        for (int k = 0; k <= 7; ++k)
            record << (k == 0 ? QString() : fields.value(k));
        context.hits->addHit(record, true);
    }
}
