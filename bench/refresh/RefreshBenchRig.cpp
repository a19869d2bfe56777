#include "RefreshBenchRig.h"

#include "WindowServices.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/stores/HistoryList.h"
#include "gui/main/MainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

RefreshBenchRig::RefreshBenchRig(Setup chosen)
    : setup(std::move(chosen)), servers(serversOf(server, setup)), inet(120000), t(&inet, servers),
      module(std::make_unique<ProgramParts>(t.platformWith(settings, t.m().inet()), t.locations(), servers))
{
    server.route(setup.path, setup.reply);
    ProgramParts &m = *module;
    m.settings().set(LiveSettings::Area, setup.area);
    if (setup.writeLog)
        m.settings().setTicked(LiveSettings::EnableLog, true);
    m.settings().set(LiveSettings::Alert, QStringLiteral("99"));
    if (setup.moreSettings)
        setup.moreSettings(m.settings());
    // No registration either: the on-line exchanges are not what the benches time.
    m.identity().setRunCount(3);
    if (setup.timeSteps)
        refresh.setScanner([this](Zones::Format format, const QString &page, ScanContext &context) {
            bool scanned = false;
            stages.time(RefreshStages::Scan, [&] { scanned = PageScanner::scan(format, page, context); });
            return scanned;
        });
    window = std::make_unique<MainWindow>(WindowServices::mainWindow(m, refresh, links, vendor, recorder), alert);
    window->setHistoryList(&history.list());
    window->show();
}

RefreshBenchRig::~RefreshBenchRig()
{
    window.reset();
}

ServerConfig RefreshBenchRig::serversOf(HttpTestServer &server, const Setup &setup)
{
    server.start();
    ServerConfig servers = TestModule::pagesServers();
    if (setup.moreServers)
        setup.moreServers(servers);
    servers.setBase(setup.serverKey, server.base());
    return servers;
}

EventLogService &RefreshBenchRig::logTarget()
{
    return setup.writeLog ? static_cast<EventLogService &>(log) : recorder;
}

HistoryService &RefreshBenchRig::historyPlug()
{
    return setup.timeSteps ? static_cast<HistoryService &>(timed) : history;
}

EventLogService &RefreshBenchRig::eventLogPlug()
{
    return setup.timeSteps ? static_cast<EventLogService &>(timed) : logTarget();
}

bool RefreshBenchRig::refreshOnce()
{
    refresh.refreshNow();
    QElapsedTimer limit;
    limit.start();
    while (refresh.busy() && limit.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const auto paint = [] { QCoreApplication::processEvents(); };
    if (setup.timeSteps)
        stages.time(RefreshStages::Paint, paint);
    else
        paint();
    return module->eventTable().rows() > 0 && !refresh.busy();
}

void RefreshBenchRig::forgetStores()
{
    QFile::remove(module->folders().historyPath());
    QFile::remove(module->folders().logPath());
    history.list().clear();
}
