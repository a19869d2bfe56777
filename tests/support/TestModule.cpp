#include "TestModule.h"

TestModule::TestModule(Transfer *transfer, const ServerConfig &servers)
{
    Module1::Platform platform;
    platform.settings = &settings;
    platform.inet = transfer ? transfer : &fakeInet;
    platform.clock = &clock;
    platform.autostart = &autostart;
    platform.links = &links;
    platform.tone = &tone;
    Module1::Paths paths;
    paths.documents = documents();
    paths.appData = dir.path() + QStringLiteral("/appdata");
    paths.programFile = QStringLiteral("/usr/bin/tremorlight");
    paths.shareFolder = dir.path() + QStringLiteral("/share");
    module = std::make_unique<Module1>(platform, paths, servers);
    module->setExitFunction([this] { ++exits; });
}
