#include "app/Application.h"

#include "platform/Clock.h"
#include "platform/NetworkTransfer.h"
#include "platform/QSettingsBackend.h"
#include "platform/XdgAutostart.h"
#include "startup/Module1.h"
#include "windows/main/frmRecords.h"

Application::Application()
{
    const ServerConfig servers = ServerConfig::fromFile(ServerConfig::defaultFileName());
    m_settings = std::make_unique<QSettingsBackend>();
    m_inet = std::make_unique<NetworkTransfer>(servers.transferTimeoutSeconds() * 1000);
    m_clock = std::make_unique<SystemClock>();
    m_autostart = std::make_unique<XdgAutostart>(XdgAutostart::defaultFileName());
    Module1::Platform platform;
    platform.settings = m_settings.get();
    platform.inet = m_inet.get();
    platform.clock = m_clock.get();
    platform.autostart = m_autostart.get();
    m_module = std::make_unique<Module1>(platform, Module1::Paths::standard(), servers);
    connect(m_module.get(), &Module1::mainWindowNeeded, this, [this](bool) {
        if (!m_main)
            m_main = std::make_unique<frmRecords>(*m_module);
    });
    connect(m_module.get(), &Module1::quitting, this, [this] {
        if (m_main)
            m_main->hide();
    });
}

Application::~Application() = default;

void Application::Main()
{
    m_module->LoadSettings();
    if (!m_main)
        m_main = std::make_unique<frmRecords>(*m_module);
    m_main->show();
}
