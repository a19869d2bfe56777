#include "server/WalCheckpointer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>

namespace {
constexpr std::chrono::milliseconds kInterval{1000};
}

WalCheckpointer::WalCheckpointer(QString path) : m_path(std::move(path)), m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WalCheckpointer::run()
{
    // A connection belongs to the thread that opened it: this one is opened, used and closed here.
    const QString name = QStringLiteral("checkpoint-%1").arg(quintptr(this));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            qWarning("tremorlight-community: no checkpoint connection: %s", qPrintable(db.lastError().text()));
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, kInterval, [this] { return m_stopping; })) {
            lock.unlock();
            // PASSIVE: copies what no reader still needs and never makes the request thread wait.
            QSqlQuery q(db);
            if (db.isOpen() && !q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
                qWarning("tremorlight-community: checkpoint failed: %s", qPrintable(q.lastError().text()));
            lock.lock();
        }
        lock.unlock();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
