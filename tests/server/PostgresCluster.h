#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A PostgreSQL 15 cluster of the test's own in a temporary folder, reached through a Unix socket there, run by
// an unprivileged user when the test runs as root. Stopped by stop() or the destructor.
class PostgresCluster
{
public:
    ~PostgresCluster();
    // Where initdb and pg_ctl are; empty when PostgreSQL 15 is not installed.
    static QString binaries();
    bool start(QString *error);
    void stop();
    // Stops the cluster's server and starts it again, as an administrator's restart does.
    bool restart(QString *error);
    bool createDatabase(const QString &name, QString *error);
    // The server's --database for one database of the cluster.
    QString url(const QString &database) const;
    QString socketFolder() const { return m_dir ? m_dir->path() : QString(); }

private:
    bool run(const QString &tool, const QStringList &arguments, QString *error) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_running = false;
};
