#include "PostgresCluster.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {
constexpr int kWaitMs = 120000;
const QString kUser = QStringLiteral("tremorlight");
}

PostgresCluster::~PostgresCluster()
{
    stop();
}

QString PostgresCluster::binaries()
{
    const QString dir = QStringLiteral("/usr/lib/postgresql/15/bin");
    return QFileInfo::exists(dir + QStringLiteral("/initdb")) && QFileInfo::exists(dir + QStringLiteral("/pg_ctl"))
               ? dir
               : QString();
}

bool PostgresCluster::run(const QString &tool, const QStringList &arguments, QString *error) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(m_dir->path());
    const QString program = binaries() + QLatin1Char('/') + tool;
    // PostgreSQL refuses to run as root: the cluster belongs to nobody then.
    if (::geteuid() == 0)
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                       QStringLiteral("--"), program}
                                               + arguments);
    else
        p.start(program, arguments);
    if (!p.waitForFinished(kWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(kWaitMs);
        }
        *error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()) + p.errorString();
        return false;
    }
    return true;
}

bool PostgresCluster::start(QString *error)
{
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tst-pg-XXXXXX"));
    if (!m_dir->isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(QFile::encodeName(m_dir->path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            *error = QStringLiteral("cannot give the temporary folder to nobody");
            return false;
        }
    }
    const QString data = m_dir->path() + QStringLiteral("/data");
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), kUser, QStringLiteral("-A"), QStringLiteral("trust"),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             error))
        return false;
    // No TCP at all: the socket in the temporary folder is the only way in.
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-l"), m_dir->path() + QStringLiteral("/log"),
              QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
              QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(m_dir->path()),
              QStringLiteral("start")},
             error))
        return false;
    m_running = true;
    return true;
}

bool PostgresCluster::restart(QString *error)
{
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_dir->path() + QStringLiteral("/data"), QStringLiteral("-m"),
                QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                QStringLiteral("-o"), QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(m_dir->path()),
                QStringLiteral("restart")},
               error);
}

void PostgresCluster::stop()
{
    if (!m_running)
        return;
    m_running = false;
    QString error;
    run(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), m_dir->path() + QStringLiteral("/data"), QStringLiteral("-m"),
         QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
         QStringLiteral("stop")},
        &error);
}

bool PostgresCluster::createDatabase(const QString &name, QString *error)
{
    return run(QStringLiteral("createdb"), {QStringLiteral("-h"), m_dir->path(), QStringLiteral("-U"), kUser, name},
               error);
}

QString PostgresCluster::url(const QString &database) const
{
    return QStringLiteral("postgresql://%1@/%2?host=%3").arg(kUser, database, m_dir->path());
}
