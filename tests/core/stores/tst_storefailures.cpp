#include "FakeEventSink.h"
#include "FakeHitSink.h"
#include "FakeVendor.h"
#include "RefreshPlugs.h"
#include "RefreshWait.h"
#include "ServiceRecorder.h"
#include "StoreRows.h"
#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/ScanContext.h"
#include "core/feeds/Zones.h"
#include "core/stores/EventLog.h"
#include "core/stores/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList kQuake = {"2.1", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", "7 km N of Banning", "x.html"};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString record(int i)
{
    return QStringLiteral("%1,2007/07/11,06:10:04,34.1,-117.2,5.0,%2,x.html").arg(i).arg(QString(300, u'p'));
}

// What a store does with a refresh's rows; true when it wrote them.
bool appendRows(ProgramParts &m, HistoryStore &history, EventLog &log, const QString &store)
{
    if (store == QLatin1String("history"))
        return history.appendHistory();
    log.appendEventLog();
    // Never read from the full disk's stand-in: it has no end.
    const QFileInfo file(m.folders().logPath());
    return !file.isSymLink() && readAll(file.filePath()).contains(log.logLine(0).toUtf8());
}

// The lines of a child's standard error that say the text.
int linesSaying(const QByteArray &errors, const QString &text)
{
    return int(errors.split('\n').count(("tremorlight: " + text).toUtf8()));
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Run as a separate process, with a file size limit in place of a full disk: appends records until the disk is
// full, tries three more times, then appends once more when there is room again.
int fillDisk(const QString &documents, qint64 sizeLimit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    const rlim_t room = limit.rlim_max;
    limit.rlim_cur = rlim_t(sizeLimit);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    TestModule child(documents);
    ProgramParts &m = child.m();
    HistoryStore history = m.makeHistoryStore();
    int i = 0;
    for (;; ++i) {
        m.eventTable().clearRows();
        StoreRows::fill(m, {record(i).split(u',')});
        if (!history.appendHistory())
            break;
    }
    for (int k = 0; k < 3; ++k)
        if (history.appendHistory())
            return 3;
    limit.rlim_cur = room;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    if (!history.appendHistory())
        return 4;
    return i == 20 ? 0 : 5;
}

// Run as a separate process that is not the superuser (the superuser writes into read-only folders): the data
// folder and its files turn read-only between two refreshes, and writable again.
int readOnlyFolder(const QString &documents)
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return 2;
    TestModule child(documents);
    ProgramParts &m = child.m();
    HistoryStore history = m.makeHistoryStore();
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    StoreRows::fill(m, {record(0).split(u',')});
    if (!history.appendHistory())
        return 3;
    log.appendEventLog();
    const QStringList files{m.folders().historyPath(), m.folders().logPath()};
    for (const QString &f : files)
        if (!setMode(f, 0444))
            return 2;
    if (!setMode(m.folders().dataFolderPath(), 0555))
        return 2;
    m.eventTable().clearRows();
    StoreRows::fill(m, {record(1).split(u',')});
    for (int k = 0; k < 3; ++k) {
        if (history.appendHistory())
            return 4;
        log.appendEventLog();
    }
    if (!setMode(m.folders().dataFolderPath(), 0755))
        return 2;
    for (const QString &f : files)
        if (!setMode(f, 0644))
            return 2;
    if (!history.appendHistory())
        return 5;
    log.appendEventLog();
    return 0;
}

} // namespace

class TstStoreFailures : public QObject
{
    Q_OBJECT
private slots:
    void failureIsSaidOnce_data();
    void failureIsSaidOnce();
    void fullDiskIsSaidOnceAndWritingResumes();
    void readOnlyFolderIsSaidOnceAndWritingResumes();
    void refreshGoesOnWithoutHistory();
};

void TstStoreFailures::failureIsSaidOnce_data()
{
    QTest::addColumn<QString>("store");   // "history" or "log"
    QTest::addColumn<QString>("blocker"); // what stands in the way
    QTest::addColumn<QString>("message"); // %1: the documents folder
    for (const QString store : {"history", "log"}) {
        const QString file = store == QLatin1String("history") ? "history.dat" : "quakes.log";
        QTest::addRow("%s: the data folder cannot be made", qPrintable(store))
            << store << "file in the folder's place"
            << "Cannot write " + file + ": the folder %1/Tremorlight cannot be made";
        QTest::addRow("%s: full disk", qPrintable(store))
            << store << "full disk" << "Cannot write " + file + ": No space left on device";
        QTest::addRow("%s: the file is a folder", qPrintable(store))
            << store << "folder in the file's place" << "Cannot read " + file + ": file to open is a directory";
    }
}

void TstStoreFailures::failureIsSaidOnce()
{
    QFETCH(QString, store);
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    TestModule t;
    ProgramParts &m = t.m();
    m.settings().setTicked(LiveSettings::EnableLog, true);
    HistoryStore history = m.makeHistoryStore();
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    StoreRows::fill(m, {kQuake});
    m.folders().chooseDataFolder();
    const QString file = store == QLatin1String("history") ? m.folders().historyPath() : m.folders().logPath();
    message.replace(QStringLiteral("%1"), t.documents());

    const auto block = [&] {
        if (blocker == QLatin1String("file in the folder's place"))
            return write(m.folders().dataFolder(), "not a folder");
        if (blocker == QLatin1String("folder in the file's place"))
            return QDir().mkpath(file);
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            return false;
        return QDir().mkpath(m.folders().dataFolder()) && QFile::link(QStringLiteral("/dev/full"), file);
    };
    const auto unblock = [&] {
        return blocker == QLatin1String("file in the folder's place") ? QFile::remove(m.folders().dataFolder())
               : blocker == QLatin1String("folder in the file's place") ? QDir(file).removeRecursively()
                                                                        : QFile::remove(file);
    };
    if (blocker == QLatin1String("full disk") && !QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this machine");

    QSignalSpy said(&m.statusModel(), &StatusModel::problemReported);
    QVERIFY(block());
    QVERIFY(!appendRows(m, history, log, store));
    QVERIFY(!appendRows(m, history, log, store));
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.at(0).at(0).toString(), message);
    QCOMPARE(m.statusModel().status(1), message);

    // Room again: the rows are written, and the word goes from the status bar.
    QVERIFY(unblock());
    QVERIFY(appendRows(m, history, log, store));
    QCOMPARE(m.statusModel().status(1), QString());
    QCOMPARE(said.count(), 1);
    // A new failure is said again.
    m.eventTable().clearRows();
    StoreRows::fill(m, {kQuake.mid(0, 6)});
    QVERIFY(QDir(m.folders().dataFolder()).removeRecursively());
    QVERIFY(block());
    QVERIFY(!appendRows(m, history, log, store));
    QCOMPARE(said.count(), 2);
}

void TstStoreFailures::fullDiskIsSaidOnceAndWritingResumes()
{
    QTemporaryDir dir;
    // Room for a little over 20 records: the 21st fits only in part.
    const qint64 limit = 20 * (record(0).size() + 2) + 100;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--fill-disk", dir.path(), QString::number(limit)});
    QVERIFY(child.waitForFinished(20000));
    const QByteArray errors = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, errors.constData());
    QCOMPARE(linesSaying(errors, "Cannot write history.dat: File too large"), 1);

    // Whole records only, and the one that did not fit follows them once there was room.
    QStringList expected;
    for (int i = 0; i <= 20; ++i)
        expected << record(i);
    QCOMPARE(readAll(dir.path() + "/Tremorlight/history.dat"), StoreRows::fileOf(expected));
}

void TstStoreFailures::readOnlyFolderIsSaidOnceAndWritingResumes()
{
    QTemporaryDir dir;
    // The child gives up the superuser's rights, so the folder must be its own.
    if (geteuid() == 0)
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534) == 0);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--read-only-folder", dir.path()});
    QVERIFY(child.waitForFinished(20000));
    const QByteArray errors = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, errors.constData());
    QCOMPARE(linesSaying(errors, "Cannot write history.dat: Permission denied"), 1);
    QCOMPARE(linesSaying(errors, "Cannot write quakes.log: Permission denied"), 1);
    QCOMPARE(readAll(dir.path() + "/Tremorlight/history.dat"), StoreRows::fileOf({record(0), record(1)}));
    const QByteArray logged = readAll(dir.path() + "/Tremorlight/quakes.log");
    QCOMPARE(logged.count("\r\n"), 2);
}

void TstStoreFailures::refreshGoesOnWithoutHistory()
{
    TestModule t;
    ProgramParts &m = t.m();
    m.settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
    m.settings().setTicked(LiveSettings::EnableLog, true);
    HistoryStore history = m.makeHistoryStore();
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    FakeEventSink sink;
    FakeHitSink hits;
    ServiceRecorder snapshot;
    FakeVendor vendor(m.identity(), m.inet());
    RefreshCycle refresh(RefreshPlugs{.eventSink = sink,
                                      .hitSink = hits,
                                      .history = history,
                                      .eventLog = log,
                                      .vendor = vendor,
                                      .snapshot = snapshot}
                             .servicesOf(m, *t.alert));
    refresh.setScanner([](Zones::Format, const QString &, ScanContext &context) {
        context.table->setEventColumns(EventTable::ListLayout);
        context.table->addRow(kQuake);
        return true;
    });
    t.fakeInet.pages.insert(Zones::selectFeedUrl(m.settings(), m.servers()), QStringLiteral("a page"));
    m.folders().chooseDataFolder();
    QVERIFY(QDir().mkpath(m.folders().historyPath()));
    QSignalSpy said(&m.statusModel(), &StatusModel::problemReported);

    QVERIFY(RefreshWait::refresh(refresh));
    QVERIFY(RefreshWait::refresh(refresh));
    QCOMPARE(m.statusModel().status(2), QStringLiteral("Last Refresh: 14:23:05"));
    QCOMPARE(m.statusModel().caption(), QStringLiteral("Mag - Tremorlight - Last Events")); // the latest-event line as it starts
    QCOMPARE(readAll(m.folders().logPath()), StoreRows::fileOf({log.logLine(0)}));
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("Cannot read history.dat: file to open is a directory"));
    // Asked for with auto refresh off: the timer stays off.
    QVERIFY(!refresh.timerActive());
    QVERIFY(!refresh.busy());
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--fill-disk") == 0) {
        QCoreApplication app(argc, argv);
        return fillDisk(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    }
    if (argc == 3 && qstrcmp(argv[1], "--read-only-folder") == 0) {
        QCoreApplication app(argc, argv);
        return readOnlyFolder(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstStoreFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storefailures.moc"
