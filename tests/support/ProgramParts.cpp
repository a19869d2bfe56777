#include "ProgramParts.h"

#include "core/online/VendorProtocol.h"
#include "core/status/LatestEventLine.h"
#include "core/stores/HistoryStore.h"
#include "core/feeds/EventTable.h"

ProgramParts::ProgramParts(const Platform &platform, const DataFolders::Locations &locations, const ServerConfig &servers, QObject *parent)
    : QObject(parent),
      m_platform(platform),
      m_folders(locations),
      m_servers(servers),
      m_store(*platform.settings),
      m_settings(m_store),
      m_alertSettings(m_store),
      m_eventTable(new EventTable(this)),
      m_latestEvent(new LatestEventLine(this)),
      m_startup({*platform.settings, m_store, m_settings, *platform.clock, m_folders, m_feed, m_identity, m_statusModel,
                 platform.autostart}),
      m_programExit(*m_eventTable, *m_latestEvent)
{
    Q_ASSERT(platform.settings && platform.inet && platform.clock);
}

ProgramParts::~ProgramParts() = default;

void ProgramParts::loadSettings(EventLogService *eventLog)
{
    m_startup.loadSettings(eventLog);
}

LinkOpener::Services ProgramParts::linkServices(LinkLauncher &launcher)
{
    return {m_settings, m_servers, inet(), launcher, m_folders, m_feed, eventTable(), m_statusModel};
}

VendorProtocol ProgramParts::makeVendorProtocol()
{
    return VendorProtocol(m_servers, inet(), m_identity, m_statusModel);
}

HistoryStore ProgramParts::makeHistoryStore()
{
    return HistoryStore(m_folders, eventTable(), m_store, m_statusModel, m_programExit);
}
