#include "TestModule.h"

TestModule::TestModule(Transfer *transfer, const ServerConfig &servers)
    : m_dir(std::make_unique<QTemporaryDir>()), m_root(m_dir->path()), m_documents(m_root + QStringLiteral("/Documents"))
{
    build(transfer, servers);
}

TestModule::TestModule(const QString &documentsFolder) : m_root(documentsFolder), m_documents(documentsFolder)
{
    build(nullptr, pagesServers());
}

ServerConfig TestModule::pagesServers()
{
    ServerConfig servers;
    servers.setFeed(QStringLiteral("zones"), QStringLiteral("pages"));
    return servers;
}

ProgramParts::Platform TestModule::platformWith(SettingsBackend &backend, Transfer &transfer)
{
    ProgramParts::Platform platform;
    platform.settings = &backend;
    platform.inet = &transfer;
    platform.clock = &clock;
    platform.autostart = &autostart;
    platform.links = &links;
    platform.tone = &tone;
    return platform;
}

DataFolders::Locations TestModule::locations() const
{
    DataFolders::Locations paths;
    paths.documents = m_documents;
    paths.appData = m_root + QStringLiteral("/appdata");
    paths.programFile = QStringLiteral("/usr/bin/tremorlight");
    paths.shareFolder = m_root + QStringLiteral("/share");
    return paths;
}

void TestModule::build(Transfer *transfer, const ServerConfig &servers)
{
    module = std::make_unique<ProgramParts>(platformWith(settings, transfer ? *transfer : fakeInet), locations(), servers);
    alert = std::make_unique<QuakeAlert>(module->clock(), module->startup());
    module->programExit().setExitFunction([this] { ++exits; });
}
