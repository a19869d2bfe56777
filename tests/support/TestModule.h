#pragma once

#include "FakeAutostart.h"
#include "FakeClock.h"
#include "FakeLinkLauncher.h"
#include "FakeRefreshControl.h"
#include "FakeTone.h"
#include "FakeTransfer.h"
#include "MemorySettingsBackend.h"
#include "core/alerts/QuakeAlert.h"
#include "ProgramParts.h"

#include <QTemporaryDir>
#include <memory>

// The program's shared state (ProgramParts) of its own for one test: settings in memory, fake platform, temporary folders.
// Pass a transfer to use instead of the fake (for example a NetworkTransfer against a loopback server).
struct TestModule
{
    explicit TestModule(Transfer *transfer = nullptr, const ServerConfig &servers = pagesServers());
    // The documents and data folders inside a given one instead of a temporary folder of its own: a child
    // process working in its parent's folder, which a kill must not leave a folder of its own behind for.
    explicit TestModule(const QString &documentsFolder);

    MemorySettingsBackend settings;
    FakeTransfer fakeInet;
    FakeClock clock;
    FakeAutostart autostart;
    FakeLinkLauncher links;
    FakeTone tone;
    // The refresh cycle the windows drive, until a test plugs in a real one.
    FakeRefreshControl refresh;
    std::unique_ptr<ProgramParts> module;
    // The alert decision the refresh cycle and the main window work with.
    std::unique_ptr<QuakeAlert> alert;
    int exits = 0;

    // The built-in servers with "[Feeds] zones = pages": the 2007 pages, which the tests serve.
    static ServerConfig pagesServers();

    ProgramParts &m() { return *module; }
    // The test's fakes with another settings backend and downloader (a bench's own program on disk).
    ProgramParts::Platform platformWith(SettingsBackend &backend, Transfer &transfer);
    // The folders inside the test's root.
    DataFolders::Locations locations() const;
    QString documents() const { return m_documents; }
    // The folder that holds the documents, application data and shared data folders.
    QString root() const { return m_root; }

private:
    void build(Transfer *transfer, const ServerConfig &servers);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_documents;
};
