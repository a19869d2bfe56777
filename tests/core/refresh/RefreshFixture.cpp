#include "RefreshFixture.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/PageFetch.h"
#include "core/feeds/ScanContext.h"
#include "core/alerts/EventSink.h"
#include "core/online/Transfer.h"

#include <QSignalSpy>

bool RefreshFixture::scanTestPage(Zones::Format, QStringView page, ScanContext &context)
{
    context.table->SetEventColumns(EventTable::ListLayout);
    const QStringList lines = page.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line == QLatin1String("BROKEN"))
            return false;
        EventFields fields;
        const QStringList parts = line.split(QLatin1Char('|'));
        for (int i = 0; i < parts.size(); ++i)
            fields.set(i + 1, parts[i]);
        context.table->addStandardRow(fields);
        if (context.sink) {
            if (context.table->rows() == 1)
                context.sink->ShowLatestEvent(fields);
            context.sink->UpdateStrongestEvent(fields);
        }
    }
    return true;
}

void FakeVendor::ReportOnline(std::function<void()> done)
{
    const QString address = m_base + RefreshFixture::kControl + QStringLiteral("cmd=setonline&macid=") + m.identity().machineId()
                            + QStringLiteral("&AppVersion=328");
    Transfer &inet = m.inet();
    PageFetch::whenIdle(inet, &inet, [&inet, address, done](bool idle) {
        if (!idle) {
            done();
            return;
        }
        inet.fetch(address, &inet, [done](const TransferResult &) { done(); });
    });
}

QString FakeVendor::RegistrationAddress() const
{
    return (registrationBase.isNull() ? m_base : registrationBase) + RefreshFixture::kControl
           + QStringLiteral("cmd=add&macid=") + m.identity().machineId();
}

bool Recorder::AppendHistory()
{
    calls << QStringLiteral("AppendHistory");
    return historyWorks;
}

RefreshRig::RefreshRig(const QString &base, Transfer *transfer, const QString &zones)
{
    ServerConfig servers;
    servers.setFeed(QStringLiteral("zones"), zones);
    for (const char *key : {"pasadena", "usgs_wr", "pnsn", "aeic", "utah", "ceri", "lcsn", "neic", "prsn", "emsc",
                            "vendor", "usgs_events", "geonet"})
        servers.setBase(QLatin1String(key), base);
    tm = std::make_unique<TestModule>(transfer, servers);
    Module1 &module = tm->m();
    module.identity().setMachineId(QStringLiteral("123456"));
    module.identity().setRunCount(3);
    module.settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    module.history = &recorder;
    module.eventLog = &recorder;
    module.graph = &recorder;
    module.snapshot = &recorder;
    vendor = std::make_unique<FakeVendor>(module, base);
    module.vendor = vendor.get();
    alert = std::make_unique<QuakeAlert>(module.clock(), module.startup());
    sink = std::make_unique<LatestEvent>(module.latestEvent(), module.store(), alert.get(), QLocale::c());
    module.eventSink = sink.get();
    refresh = std::make_unique<RefreshCycle>(module, *alert);
    refresh->setScanner(&RefreshFixture::scanTestPage);
    module.refresh = refresh.get();
    alert->setReferenceTime(QuakeAlert::referenceTimeFor(tm->clock.time));
}

QList<int> RefreshRig::tickUntil(int refreshes, int limit)
{
    QList<int> at;
    const QMetaObject::Connection watch = QObject::connect(&m().statusModel(), &StatusModel::busyChanged, [&](bool busy) {
        if (busy)
            at << currentTick;
    });
    for (currentTick = 1; currentTick <= limit && at.size() < refreshes; ++currentTick) {
        tm->clock.time = tm->clock.time.addMSecs(refresh->interval());
        refresh->tick();
        // A refresh the tick started goes on from its downloads' answers: the next tick comes when it is over.
        if (refresh->busy()) {
            QSignalSpy ended(refresh.get(), &RefreshCycle::refreshEnded);
            if (!ended.wait(20000))
                break;
        }
    }
    QObject::disconnect(watch);
    return at;
}
