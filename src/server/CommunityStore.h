#pragma once

#include "server/FieldRules.h"
#include "server/WalCheckpointer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

// The service's database: SQLite or PostgreSQL, one schema created and brought up to date by the server itself.
// Every statement takes its values through bound parameters.
class CommunityStore
{
public:
    struct Counts
    {
        qint64 online = 0;
        qint64 registered = 0;
    };
    // Who sent a report: the machine id when the program gave one, else the client.
    struct Reporter
    {
        std::optional<int> machineId;
        QString clientHash;
        // What makes a report unique together with its event: "m<id>", "a<client>", or a fresh text when
        // reports from one address are not limited.
        QString key;
    };
    enum class Put { Stored, Duplicate, Failed };
    enum class Stage { B, C };

    explicit CommunityStore(QString connectionName);
    ~CommunityStore();
    CommunityStore(const CommunityStore &) = delete;
    CommunityStore &operator=(const CommunityStore &) = delete;

    // Opens "sqlite:PATH" or "postgresql://..." and migrates the schema; false with the reason in *error.
    bool open(const QString &url, QString *error);
    int schemaVersion();
    // The random text mixed into client addresses before they are kept, the same for every instance.
    QString addressSalt() const { return m_salt; }

    bool registerMachine(int machineId, qint64 now);
    // On PostgreSQL the presence row's commit does not wait for its log to reach the disk: a crash loses at
    // most the last fraction of a second of presence, which every installation sends again at its next refresh.
    bool markOnline(int machineId, int versionDigits, qint64 now);
    // Counted anew at most once a second unless this instance wrote a machine not counted yet: another
    // instance's new machines show within that second.
    std::optional<Counts> counts(qint64 onlineSince);
    Put addReport(const QString &zone, const FieldRules::Report &report, const Reporter &who, qint64 now);
    // Puts the answers on the newest report of this reporter since the given time that is waiting for them:
    // putb's after a stored puta, putc's after putb's.
    Put attachAnswers(Stage stage, const Reporter &who, const QString &answers, qint64 since);
    // The stored reports of a zone, newest first, at most limit of them.
    std::optional<QList<QStringList>> reports(const QString &zone, int limit);
    // What changes whenever a report of the zone is stored or deleted, by any instance: its newest id and
    // its count. Read it before the reports, so that a report stored in between only makes the next read anew.
    std::optional<std::pair<qint64, qint64>> reportsStamp(const QString &zone);
    // Deletes reports made before reportsBefore and presence rows older than presenceBefore.
    bool cleanUp(qint64 reportsBefore, qint64 presenceBefore);

private:
    bool migrate(QString *error);
    bool exec(const QString &sql, const QVariantList &values = {});
    // The statement, prepared once, run with these values; null on failure (the reason in m_lastError).
    QSqlQuery *run(const QString &sql, const QVariantList &values);
    QSqlQuery *runOnce(const QString &sql, const QVariantList &values);
    // Opens the connection again when it no longer answers; false when it still answered or cannot be opened.
    bool reconnect();

    QString m_connection;
    bool m_postgres = false;
    QString m_salt;
    QString m_lastError;
    bool writePresence(int machineId, int versionDigits, qint64 now);

    QHash<QString, QSqlQuery> m_prepared;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    struct KeptCounts
    {
        Counts counts;
        qint64 onlineSince = 0;
        QElapsedTimer age;
    };
    std::optional<KeptCounts> m_counts;
    // When this instance last wrote each machine's presence: a machine already on line changes no count.
    QHash<int, qint64> m_written;
};
