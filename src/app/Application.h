#pragma once

#include <QObject>
#include <memory>

class Module1;
class frmRecords;
class QSettingsBackend;
class NetworkTransfer;
class SystemClock;
class XdgAutostart;

// Builds the program: the platform implementations, the one Module1, the subsystems and the windows.
class Application : public QObject
{
    Q_OBJECT
public:
    Application();
    ~Application() override;

    // The start-up order: history check, settings load, main window, support banner.
    void Main();
    Module1 &module() { return *m_module; }

private:
    std::unique_ptr<QSettingsBackend> m_settings;
    std::unique_ptr<NetworkTransfer> m_inet;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<XdgAutostart> m_autostart;
    std::unique_ptr<Module1> m_module;
    std::unique_ptr<frmRecords> m_main;
};
