#include "server/CommunityStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace {

// One migration per schema version, in order; a database at version n gets the steps after n.
struct Migration
{
    int version;
    QStringList statements; // "%ID" is the driver's self-counting key
};

const QList<Migration> &migrations()
{
    static const QList<Migration> steps = {
        {1,
         {QStringLiteral("CREATE TABLE registrations (machine_id INTEGER PRIMARY KEY, first_seen BIGINT NOT NULL)"),
          QStringLiteral("CREATE TABLE presence (machine_id INTEGER PRIMARY KEY, app_version INTEGER NOT NULL, "
                         "last_seen BIGINT NOT NULL)"),
          QStringLiteral("CREATE INDEX presence_last_seen ON presence (last_seen)"),
          QStringLiteral("CREATE TABLE felt_reports (id %ID, created_at BIGINT NOT NULL, zone TEXT NOT NULL, "
                         "app_version INTEGER NOT NULL, event_key TEXT NOT NULL, age TEXT NOT NULL, "
                         "score TEXT NOT NULL, scared SMALLINT NOT NULL, at_school SMALLINT NOT NULL, "
                         "zip TEXT NOT NULL, machine_id INTEGER, client_hash TEXT NOT NULL, "
                         "reporter TEXT NOT NULL, answers_b TEXT, answers_c TEXT, "
                         "UNIQUE (reporter, event_key))"),
          QStringLiteral("CREATE INDEX felt_reports_zone ON felt_reports (zone, created_at)"),
          QStringLiteral("CREATE INDEX felt_reports_created ON felt_reports (created_at)"),
          QStringLiteral("CREATE TABLE service_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)")}},
        // geta reads a zone newest id first: the index in that order spares a sort of every report of the zone.
        {2,
         {QStringLiteral("DROP INDEX felt_reports_zone"),
          QStringLiteral("CREATE INDEX felt_reports_zone ON felt_reports (zone, id)")}},
    };
    return steps;
}

// Several instances may start at once on one PostgreSQL database: one migrates, the others wait.
constexpr qint64 kMigrationLock = 8642001;
constexpr qint64 kCountsMs = 1000;

QString newSalt()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

CommunityStore::CommunityStore(QString connectionName) : m_connection(std::move(connectionName)) {}

CommunityStore::~CommunityStore()
{
    m_prepared.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool CommunityStore::open(const QString &url, QString *error)
{
    QSqlDatabase db;
    if (url.startsWith(QLatin1String("sqlite:"))) {
        const QString path = url.mid(7);
        if (path.isEmpty()) {
            *error = QStringLiteral("sqlite: needs a file path");
            return false;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            *error = QStringLiteral("cannot create the folder of ") + path;
            return false;
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))) {
        const QUrl u(url, QUrl::StrictMode);
        if (!u.isValid()) {
            *error = QStringLiteral("not a valid postgresql:// address");
            return false;
        }
        // A password on the command line is readable by every user of the machine: libpq's password file
        // (~/.pgpass or PGPASSFILE) or PGPASSWORD carry it instead.
        if (!u.password().isEmpty()) {
            *error = QStringLiteral("put the password in ~/.pgpass (or PGPASSFILE), not in the address");
            return false;
        }
        m_postgres = true;
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        const QString socketFolder = QUrlQuery(u).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        db.setHostName(socketFolder.isEmpty() ? u.host() : socketFolder);
        if (u.port() > 0)
            db.setPort(u.port());
        db.setUserName(u.userName());
        db.setDatabaseName(u.path().mid(1));
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        *error = QStringLiteral("--database: sqlite:PATH or postgresql://...");
        return false;
    }
    if (!db.isValid()) {
        *error = QStringLiteral("the Qt SQL driver for this database is not installed");
        return false;
    }
    if (!db.open()) {
        *error = QStringLiteral("cannot open the database: ") + db.lastError().text();
        return false;
    }
    if (!m_postgres) {
        // One writer, many readers, and a crash never loses a committed report.
        if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
            || !exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"))) {
            *error = QStringLiteral("cannot switch the database to WAL mode");
            return false;
        }
        m_checkpointer = std::make_unique<WalCheckpointer>(db.databaseName());
    }
    return migrate(error);
}

bool CommunityStore::reconnect()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery ping(db);
    if (ping.exec(QStringLiteral("SELECT 1")))
        return false; // the connection is fine: the statement itself failed
    m_prepared.clear();
    db.close();
    return db.open();
}

QSqlQuery *CommunityStore::run(const QString &sql, const QVariantList &values)
{
    if (QSqlQuery *q = runOnce(sql, values))
        return q;
    // A restarted database server dropped the connection: open it again and try once more.
    return reconnect() ? runOnce(sql, values) : nullptr;
}

QSqlQuery *CommunityStore::runOnce(const QString &sql, const QVariantList &values)
{
    // Each statement is prepared once per connection and kept: PostgreSQL would otherwise prepare and free it
    // on every request.
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            m_lastError = q.lastError().text();
            return nullptr;
        }
        it = m_prepared.insert(sql, q);
    }
    QSqlQuery &q = *it;
    q.finish();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        // A broken connection leaves broken statements: prepare afresh next time.
        m_prepared.erase(it);
        return nullptr;
    }
    return &q;
}

bool CommunityStore::exec(const QString &sql, const QVariantList &values)
{
    if (!values.isEmpty()) {
        QSqlQuery *q = run(sql, values);
        if (q)
            q->finish();
        return q != nullptr;
    }
    // PostgreSQL prepares no schema statement: those carry no values and go as they are.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    const bool done = q.exec(sql);
    m_lastError = done ? QString() : q.lastError().text();
    return done;
}

int CommunityStore::schemaVersion()
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool CommunityStore::migrate(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (m_postgres && !exec(QStringLiteral("SELECT pg_advisory_lock(?)"), {kMigrationLock})) {
        *error = QStringLiteral("cannot lock the schema for its migration");
        return false;
    }
    const auto done = [&](bool ok, const QString &why) {
        if (m_postgres)
            exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kMigrationLock});
        if (!ok)
            *error = why;
        return ok;
    };
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
                             "applied_at BIGINT NOT NULL)")))
        return done(false, QStringLiteral("cannot create the migrations table: ") + m_lastError);
    const int current = schemaVersion();
    if (current < 0)
        return done(false, QStringLiteral("cannot read the schema version"));
    const int newest = migrations().constLast().version;
    if (current > newest)
        return done(false, QStringLiteral("the database has schema version %1, newer than this server's %2")
                               .arg(current)
                               .arg(newest));
    const QString id = m_postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY");
    for (const Migration &step : migrations()) {
        if (step.version <= current)
            continue;
        if (!db.transaction())
            return done(false, QStringLiteral("cannot begin a migration"));
        bool ok = true;
        QString failed;
        for (const QString &statement : step.statements) {
            QSqlQuery q(db);
            if (!q.exec(QString(statement).replace(QLatin1String("%ID"), id))) {
                ok = false;
                failed = q.lastError().text();
                break;
            }
        }
        if (ok && step.version == 1)
            ok = exec(QStringLiteral("INSERT INTO service_settings (name, value) VALUES (?, ?)"),
                      {QStringLiteral("address_salt"), newSalt()});
        ok = ok
             && exec(QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"),
                     {step.version, QDateTime::currentSecsSinceEpoch()});
        if (!ok || !db.commit()) {
            db.rollback();
            return done(false,
                        QStringLiteral("migration to schema version %1 failed: %2").arg(step.version).arg(failed));
        }
    }
    QSqlQuery salt(db);
    salt.prepare(QStringLiteral("SELECT value FROM service_settings WHERE name = ?"));
    salt.addBindValue(QStringLiteral("address_salt"));
    if (!salt.exec() || !salt.next())
        return done(false, QStringLiteral("the database has no address salt"));
    m_salt = salt.value(0).toString();
    return done(true, {});
}

bool CommunityStore::registerMachine(int machineId, qint64 now)
{
    QSqlQuery *q = run(QStringLiteral("INSERT INTO registrations (machine_id, first_seen) VALUES (?, ?) "
                                      "ON CONFLICT (machine_id) DO NOTHING"),
                       {machineId, now});
    if (!q)
        return false;
    if (q->numRowsAffected() != 0)
        m_counts.reset();
    q->finish();
    return true;
}

bool CommunityStore::markOnline(int machineId, int versionDigits, qint64 now)
{
    bool done = writePresence(machineId, versionDigits, now);
    // A restarted database server dropped the connection: open it again and write the row once more.
    if (!done && reconnect())
        done = writePresence(machineId, versionDigits, now);
    if (!done)
        return false;
    qint64 &written = m_written[machineId];
    if (m_counts && written < m_counts->onlineSince)
        m_counts.reset();
    written = now;
    return true;
}

bool CommunityStore::writePresence(int machineId, int versionDigits, qint64 now)
{
    const QString upsert = QStringLiteral("INSERT INTO presence (machine_id, app_version, last_seen) VALUES (?, ?, ?) "
                                          "ON CONFLICT (machine_id) DO UPDATE SET app_version = excluded.app_version, "
                                          "last_seen = excluded.last_seen");
    if (!m_postgres) {
        QSqlQuery *q = runOnce(upsert, {machineId, versionDigits, now});
        if (q)
            q->finish();
        return q != nullptr;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        m_lastError = db.lastError().text();
        return false;
    }
    QSqlQuery local(db);
    QSqlQuery *q = nullptr;
    if (local.exec(QStringLiteral("SET LOCAL synchronous_commit TO OFF")))
        q = runOnce(upsert, {machineId, versionDigits, now});
    else
        m_lastError = local.lastError().text();
    if (q)
        q->finish();
    if (q && db.commit())
        return true;
    if (q)
        m_lastError = db.lastError().text();
    db.rollback();
    return false;
}

std::optional<CommunityStore::Counts> CommunityStore::counts(qint64 onlineSince)
{
    if (m_counts && m_counts->age.elapsed() < kCountsMs && onlineSince >= m_counts->onlineSince)
        return m_counts->counts;
    QSqlQuery *q = run(QStringLiteral("SELECT (SELECT COUNT(*) FROM presence WHERE last_seen >= ?), "
                                      "(SELECT COUNT(*) FROM registrations)"),
                       {onlineSince});
    if (!q || !q->next())
        return std::nullopt;
    m_counts = KeptCounts{{q->value(0).toLongLong(), q->value(1).toLongLong()}, onlineSince, {}};
    m_counts->age.start();
    q->finish();
    return m_counts->counts;
}

CommunityStore::Put CommunityStore::addReport(const QString &zone, const FieldRules::Report &r, const Reporter &who,
                                              qint64 now)
{
    const auto exists = [&]() -> std::optional<bool> {
        QSqlQuery *q = run(QStringLiteral("SELECT 1 FROM felt_reports WHERE reporter = ? AND event_key = ?"),
                           {who.key, r.eventKey});
        if (!q)
            return std::nullopt;
        const bool found = q->next();
        q->finish();
        return found;
    };
    const std::optional<bool> before = exists();
    if (!before)
        return Put::Failed;
    if (*before)
        return Put::Duplicate;
    const bool stored = exec(
        QStringLiteral(
            "INSERT INTO felt_reports (created_at, zone, app_version, event_key, age, score, scared, "
            "at_school, zip, machine_id, client_hash, reporter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {now, zone, r.versionDigits, r.eventKey, r.age, r.score, r.scared, r.atSchool, r.zip,
         who.machineId ? QVariant(*who.machineId) : QVariant(QMetaType::fromType<int>()), who.clientHash, who.key});
    if (stored)
        return Put::Stored;
    // Another instance stored the same report in between: the unique key refused this one.
    const std::optional<bool> after = exists();
    return after && *after ? Put::Duplicate : Put::Failed;
}

CommunityStore::Put CommunityStore::attachAnswers(Stage stage, const Reporter &who, const QString &answers,
                                                  qint64 since)
{
    const QString waiting = stage == Stage::B ? QStringLiteral("answers_b IS NULL")
                                              : QStringLiteral("answers_b IS NOT NULL AND answers_c IS NULL");
    const QString column = stage == Stage::B ? QStringLiteral("answers_b") : QStringLiteral("answers_c");
    const QString whose = who.machineId ? QStringLiteral("machine_id = ?") : QStringLiteral("client_hash = ?");
    QSqlQuery *q = run(QStringLiteral("UPDATE felt_reports SET ") + column
                           + QStringLiteral(" = ? WHERE id = (SELECT id FROM felt_reports WHERE ") + whose
                           + QStringLiteral(" AND created_at >= ? AND ") + waiting
                           + QStringLiteral(" ORDER BY id DESC LIMIT 1)"),
                       {answers, who.machineId ? QVariant(*who.machineId) : QVariant(who.clientHash), since});
    if (!q)
        return Put::Failed;
    const int changed = q->numRowsAffected();
    q->finish();
    return changed == 1 ? Put::Stored : Put::Duplicate;
}

std::optional<QList<QStringList>> CommunityStore::reports(const QString &zone, int limit)
{
    QSqlQuery *q = run(QStringLiteral("SELECT app_version, event_key, score, zip FROM felt_reports WHERE zone = ? "
                                      "ORDER BY id DESC LIMIT ?"),
                       {zone, limit});
    if (!q)
        return std::nullopt;
    QList<QStringList> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString()});
    q->finish();
    return rows;
}

std::optional<std::pair<qint64, qint64>> CommunityStore::reportsStamp(const QString &zone)
{
    QSqlQuery *q = run(QStringLiteral("SELECT MAX(id), COUNT(*) FROM felt_reports WHERE zone = ?"), {zone});
    if (!q || !q->next())
        return std::nullopt;
    const std::pair<qint64, qint64> stamp{q->value(0).toLongLong(), q->value(1).toLongLong()};
    q->finish();
    return stamp;
}

bool CommunityStore::cleanUp(qint64 reportsBefore, qint64 presenceBefore)
{
    m_counts.reset();
    m_written.removeIf([&](const auto &machine) { return machine.value() < presenceBefore; });
    return exec(QStringLiteral("DELETE FROM felt_reports WHERE created_at < ?"), {reportsBefore})
           && exec(QStringLiteral("DELETE FROM presence WHERE last_seen < ?"), {presenceBefore});
}
