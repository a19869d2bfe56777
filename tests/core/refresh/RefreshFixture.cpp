#include "RefreshFixture.h"

#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/EventSink.h"

#include <QSignalSpy>

bool RefreshFixture::scanTestPage(Zones::Format, QStringView page, ScanContext &context)
{
    context.table->setEventColumns(EventTable::ListLayout);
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
                context.sink->showLatestEvent(fields);
            context.sink->updateStrongestEvent(fields);
        }
    }
    return true;
}

RefreshRig::RefreshRig(const QString &base, Transfer *transfer, const QString &zones)
    : RefreshRig(base, transfer, zones, Options())
{
}

RefreshRig::RefreshRig(const QString &base, Transfer *transfer, const QString &zones, const Options &options)
{
    ServerConfig servers;
    servers.setFeed(QStringLiteral("zones"), zones);
    for (const char *key : {"pasadena", "usgs_wr", "pnsn", "aeic", "utah", "ceri", "lcsn", "neic", "prsn", "emsc",
                            "vendor", "usgs_events", "geonet"})
        servers.setBase(QLatin1String(key), base);
    tm = std::make_unique<TestModule>(transfer, servers);
    ProgramParts &module = tm->m();
    module.identity().setMachineId(QStringLiteral("123456"));
    module.identity().setRunCount(3);
    module.settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    vendor = std::make_unique<FakeVendor>(module.identity(), module.inet(), base);
    alert = std::make_unique<QuakeAlert>(module.clock(), module.startup());
    sink = std::make_unique<LatestEvent>(module.latestEvent(), module.store(), options.firstRowAlert ? alert.get() : nullptr, QLocale::c());
    if (options.realHistory)
        history.reset(new HistoryStore(module.makeHistoryStore()));
    HistoryService &historyService = history ? static_cast<HistoryService &>(*history) : recorder;
    // For the windows that still find them in the module.
    refresh = std::make_unique<RefreshCycle>(RefreshPlugs{.eventSink = *sink,
                                                          .hitSink = hits,
                                                          .history = historyService,
                                                          .eventLog = recorder,
                                                          .vendor = *vendor,
                                                          .snapshot = recorder}
                                                 .servicesOf(module, *alert));
    refresh->setScanner(&RefreshFixture::scanTestPage);
    // As the program wires the local-area graph while its window is open.
    refresh->redrawGraphWhileOpen(recorder, refresh.get());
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
