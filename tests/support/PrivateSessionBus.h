#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of its own for one test: dbus-daemon on a socket in a temporary folder, with no service
// files (nothing of the machine is started on it). Ended by the destructor, and by the system when the test
// process dies.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // False with why() when the daemon did not start within ten seconds.
    bool start();
    QString why() const { return m_why; }
    QString address() const { return m_address; }
    // A new connection of this process to the bus (each with its own unique name).
    QDBusConnection connect(const QString &connectionName);

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_why;
    QStringList m_connections;
};
