#include "FakeFileClone.h"
#include "StoreRows.h"
#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/stores/HistoryStore.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using Table = QList<QStringList>;
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(QList<Table>)

namespace {

const QStringList kQuake = {"2.1", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", "7 km N of Banning", "x.html"};
const QStringList kOther = {"3.4", "2007/07/11", "05:00:00", "35.0", "-118.0", "8.1", "Ridgecrest", "y.html"};

QStringList changed(QStringList row, int column, const QString &cell)
{
    row[column] = cell;
    return row;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(mode));
    f.write(bytes);
}

QStringList listRows(const HistoryList &list)
{
    QStringList rows;
    for (int r = 0; r < list.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < HistoryList::kColumns; ++c)
            cells << list.cell(r, c);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells.join(u'|');
    }
    return rows;
}

// Long enough that records straddle the file's pages now and then.
constexpr int kRecord = 300;
// As long as a place may be (longer ones are cut), so that a kill often lands inside a write.
constexpr int kLongRecord = 1000;

QString record(int i, int width = kRecord)
{
    return QStringLiteral("%1,2007/07/11,06:10:04,34.1,-117.2,5.0,%2,x.html").arg(i).arg(QString(width, u'p'));
}

// Run as a separate process: appends record after record until it is killed, or, with a file size limit
// (a disk that fills up), until an append is reported as failed.
int appendRecords(const QString &documents, qint64 sizeLimit, int width)
{
    if (sizeLimit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
    }
    TestModule child(documents);
    ProgramParts &m = child.m();
    HistoryStore store = m.makeHistoryStore();
    for (int i = 0;; ++i) {
        m.eventTable().setEventColumns(EventTable::ListLayout);
        m.eventTable().addRow(record(i, width).split(u','));
        if (!store.appendHistory())
            return sizeLimit > 0 ? 0 : 1;
    }
}

} // namespace

class TstHistory : public QObject
{
    Q_OBJECT
private slots:
    void refreshes_data();
    void refreshes();
    void listLoadRules_data();
    void listLoadRules();
    void quitEmptiesTheList();
    void startupBackup_data();
    void startupBackup();
    void startupBackupBeforeTheFirstWrite_data();
    void startupBackupBeforeTheFirstWrite();
    void countFileLines_data();
    void countFileLines();
    void failureIsReported_data();
    void failureIsReported();
    void outsideWriterIsSeen();
    void killedWriterTearsOnlyTheLastLine();
    void appendAfterATornLine_data();
    void appendAfterATornLine();
    void fullDiskLeavesWholeLines();
};

void TstHistory::refreshes_data()
{
    QTest::addColumn<QByteArray>("before"); // a null array: no history.dat
    QTest::addColumn<QList<Table>>("tables");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("list");

    const QString q = kQuake.join(u','), o = kOther.join(u',');
    const QString ql = kQuake.join(u'|'), ol = kOther.join(u'|');
    QTest::newRow("first refresh on a clean account")
        << QByteArray() << QList<Table>{{kQuake, kOther}} << QStringList{q, o} << QStringList{ql, ol};
    QTest::newRow("same table twice appends nothing, lists one more row")
        << QByteArray() << QList<Table>{{kQuake, kOther}, {kQuake, kOther}} << QStringList{q, o}
        << QStringList{ql, ol, ql};
    const QStringList moved = changed(kQuake, 5, "5.1");
    QTest::newRow("a changed cell is a new record")
        << QByteArray() << QList<Table>{{kQuake}, {moved, kQuake}} << QStringList{q, moved.join(u',')}
        << QStringList{ql, moved.join(u'|')};
    QTest::newRow("two equal rows of one table are both appended")
        << QByteArray() << QList<Table>{{kQuake, kQuake}} << QStringList{q, q} << QStringList{ql, ql};
    const QStringList comma = changed(kQuake, 6, "7 km N of Banning, CA");
    QTest::newRow("a place with a comma shifts the list's columns")
        << QByteArray() << QList<Table>{{comma}} << QStringList{comma.join(u',')}
        << QStringList{(kQuake.mid(0, 6) + QStringList{"7 km N of Banning", " CA", "x.html"}).join(u'|')};
    QTest::newRow("an empty file gets every row")
        << QByteArray("") << QList<Table>{{kQuake, kOther}} << QStringList{q, o} << QStringList{ql, ol};
    QTest::newRow("stored records are not appended again")
        << StoreRows::fileOf({o}) << QList<Table>{{kQuake, kOther}} << QStringList{o, q} << QStringList{ol, ql};
    QTest::newRow("a torn last line stays a line of its own")
        << QByteArray("1.0,2007/07") << QList<Table>{{kQuake}} << QStringList{"1.0,2007/07", q}
        << QStringList{"1.0|2007/07", ql};
    QTest::newRow("records are compared whole and exactly")
        << StoreRows::fileOf({q.toUpper(), q + " "}) << QList<Table>{{kQuake}} << QStringList{q.toUpper(), q + " ", q}
        << QStringList{ql.toUpper(), ql + " ", ql};
}

void TstHistory::refreshes()
{
    QFETCH(QByteArray, before);
    QFETCH(QList<Table>, tables);
    QFETCH(QStringList, file);
    QFETCH(QStringList, list);

    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    QAbstractItemModelTester tester(&store.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.folders().chooseDataFolder();
    if (!before.isNull())
        write(m.folders().historyPath(), before);
    else
        QVERIFY(!QFileInfo::exists(t.documents()));

    for (const Table &table : tables) {
        StoreRows::fill(m, table);
        QVERIFY(store.appendHistory());
        store.updateHistoryList();
    }
    QCOMPARE(readAll(m.folders().historyPath()), StoreRows::fileOf(file));
    QCOMPARE(listRows(store.list()), list);
}

void TstHistory::listLoadRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("rows");
    const QString nine = "1,2,3,4,5,6,7,8,9";
    QTest::newRow("9 fields") << nine << QStringList{"1|2|3|4|5|6|7|8|9", "after"};
    QTest::newRow("10 fields: first nine, then the load ends") << nine + ",10" << QStringList{"1|2|3|4|5|6|7|8|9"};
    QTest::newRow("11 fields: first nine, then the load ends") << nine + ",10,11"
                                                               << QStringList{"1|2|3|4|5|6|7|8|9"};
    QTest::newRow("12 fields: no row, the load ends") << nine + ",10,11,12" << QStringList{};
    QTest::newRow("a trailing comma is an empty field") << "1,2," << QStringList{"1|2", "after"};
    QTest::newRow("no comma is one field") << "4.4" << QStringList{"4.4", "after"};
}

void TstHistory::listLoadRules()
{
    QFETCH(QString, line);
    QFETCH(QStringList, rows);
    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    m.folders().chooseDataFolder();
    write(m.folders().historyPath(), StoreRows::fileOf({line, "after"}));
    store.updateHistoryList();
    QCOMPARE(listRows(store.list()), rows);
}

// The program's end lets the list go with the event table's rows; the file stays.
void TstHistory::quitEmptiesTheList()
{
    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    StoreRows::fill(m, {kQuake});
    QVERIFY(store.appendHistory());
    store.updateHistoryList();
    QCOMPARE(store.list().rows(), 1);
    m.programExit().quitProgram();
    QCOMPARE(t.exits, 1);
    QCOMPARE(store.list().rows(), 0);
    QCOMPARE(readAll(m.folders().historyPath()), StoreRows::fileOf({kQuake.join(u',')}));
}

void TstHistory::startupBackup_data()
{
    QTest::addColumn<QString>("fix");
    QTest::addColumn<bool>("copied");
    QTest::newRow("no 320fix") << QString() << true;
    QTest::newRow("320fix 1") << "1" << false;
    QTest::newRow("320fix with a blank") << " 1" << false;
    QTest::newRow("320fix 0") << "0" << true;
    QTest::newRow("320fix 2") << "2" << true;
}

void TstHistory::startupBackup()
{
    QFETCH(QString, fix);
    QFETCH(bool, copied);
    TestModule t;
    ProgramParts &m = t.m();
    if (!fix.isNull())
        t.settings.values.insert("320fix", fix);
    HistoryStore store = m.makeHistoryStore();
    m.folders().chooseDataFolder();
    write(m.folders().historyPath(), StoreRows::fileOf({"new"}));
    write(m.folders().historyBackupPath(), StoreRows::fileOf({"old"}));
    store.checkHistoryAtStartup();
    QCOMPARE(readAll(m.folders().historyBackupPath()), StoreRows::fileOf({copied ? "new" : "old"}));
    QCOMPARE(readAll(m.folders().historyPath()), StoreRows::fileOf({"new"}));
}

void TstHistory::startupBackupBeforeTheFirstWrite_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("clone"); // 0 none, 1 refuses, 2 works
    const int longFile = int(HistoryStore::kCopyAtOnceBytes / 80) * 3;
    QTest::newRow("short file, no clone") << 10 << 0;
    QTest::newRow("long file, no clone: copied in the background") << longFile << 0;
    QTest::newRow("long file, the file system cannot clone") << longFile << 1;
    QTest::newRow("long file, cloned") << longFile << 2;
}

void TstHistory::startupBackupBeforeTheFirstWrite()
{
    QFETCH(int, lines);
    QFETCH(int, clone);
    TestModule t;
    ProgramParts &m = t.m();
    int calls = 0;
    HistoryStore store(m.folders(), m.eventTable(), m.store(), m.statusModel(), m.programExit(),
                       clone ? std::make_unique<FakeFileClone>(clone == 2, calls) : nullptr);
    m.folders().chooseDataFolder();
    QStringList old;
    for (int i = 0; i < lines; ++i)
        old << changed(kOther, 7, QStringLiteral("old-%1.html").arg(i)).join(u',');
    const QByteArray before = StoreRows::fileOf(old);
    write(m.folders().historyPath(), before);
    write(m.folders().historyBackupPath(), StoreRows::fileOf({"older"}));
    store.checkHistoryAtStartup();
    // The first refresh right after the start: its record is not in the backup.
    StoreRows::fill(m, {kQuake});
    QVERIFY(store.appendHistory());
    QCOMPARE(readAll(m.folders().historyPath()), before + StoreRows::fileOf({kQuake.join(u',')}));
    QCOMPARE(readAll(m.folders().historyBackupPath()), before);
    QVERIFY(!QFileInfo::exists(m.folders().historyBackupPath() + ".part"));
    QCOMPARE(calls, clone ? 1 : 0);
}

void TstHistory::countFileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("one line") << QByteArray("a\r\n") << 1;
    QTest::newRow("last line without its end") << QByteArray("a\r\nb") << 2;
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\n") << 2;
}

void TstHistory::countFileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    write(path, bytes);
    QCOMPARE(HistoryStore::countFileLines(path), lines);
}

void TstHistory::failureIsReported_data()
{
    QTest::addColumn<QString>("blocker"); // a file or folder in the way, relative to the documents folder
    QTest::newRow("the data folder cannot be made") << "Tremorlight";
    QTest::newRow("history.dat is a folder") << "Tremorlight/history.dat/";
}

void TstHistory::failureIsReported()
{
    QFETCH(QString, blocker);
    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    const QString path = t.documents() + "/" + blocker;
    if (blocker.endsWith('/'))
        QVERIFY(QDir().mkpath(path));
    else
        write(path, "not a folder");
    StoreRows::fill(m, {kQuake});
    QVERIFY(!store.appendHistory());
}

void TstHistory::outsideWriterIsSeen()
{
    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    StoreRows::fill(m, {kQuake});
    QVERIFY(store.appendHistory());
    // Another program adds a record between two refreshes.
    write(m.folders().historyPath(), StoreRows::fileOf({kOther.join(u',')}), QIODevice::Append);
    StoreRows::fill(m, {kQuake, kOther});
    QVERIFY(store.appendHistory());
    QCOMPARE(readAll(m.folders().historyPath()), StoreRows::fileOf({kQuake.join(u','), kOther.join(u',')}));
}

void TstHistory::killedWriterTearsOnlyTheLastLine()
{
    QTemporaryDir dir;
    const QString history = dir.path() + "/Tremorlight/history.dat";
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--append-records", dir.path(), "0", QString::number(kLongRecord)});
    QVERIFY(writer.waitForStarted());
    // Killed while it writes, at no moment it could choose. A kill can cut a write short, and records of
    // several pages make that likely: only the line being written may be left in part.
    const qint64 hundredLines = 100 * (record(0, kLongRecord).size() + 2);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(history).size() > hundredLines, 20000);
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished());

    const QByteArray bytes = readAll(history);
    const qsizetype wholeEnd = bytes.lastIndexOf('\n') + 1;
    QList<QByteArray> lines = bytes.left(wholeEnd).split('\n');
    lines.removeLast();
    QVERIFY(lines.size() >= 100);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], (record(i, kLongRecord) + "\r").toUtf8());
    const QByteArray torn = bytes.mid(wholeEnd);
    QVERIFY((record(int(lines.size()), kLongRecord) + "\r\n").toUtf8().startsWith(torn));

    // The next refresh starts a line of its own after the torn one.
    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    QVERIFY(QDir().mkpath(t.documents()));
    QVERIFY(QDir().rename(dir.path() + "/Tremorlight", t.documents() + "/Tremorlight"));
    StoreRows::fill(t.m(), {kQuake});
    QVERIFY(store.appendHistory());
    QByteArray expected = bytes.left(wholeEnd);
    if (!torn.isEmpty())
        expected += torn.endsWith('\r') ? torn + "\n" : torn + "\r\n";
    expected += kQuake.join(u',').toUtf8() + "\r\n";
    QCOMPARE(readAll(t.m().folders().historyPath()), expected);
}

void TstHistory::appendAfterATornLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray q = kQuake.join(u',').toUtf8(), o = kOther.join(u',').toUtf8();
    QTest::newRow("whole last line") << o + "\r\n" << o + "\r\n" + q + "\r\n";
    QTest::newRow("torn inside a record, which comes again whole")
        << o.left(12) << o.left(12) + "\r\n" + q + "\r\n" + o + "\r\n";
    QTest::newRow("torn between CR and LF") << o + "\r" << o + "\r\n" + q + "\r\n";
    QTest::newRow("torn after the first byte")
        << o + "\r\n" + q.left(1) << o + "\r\n" + q.left(1) + "\r\n" + q + "\r\n";
}

void TstHistory::appendAfterATornLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestModule t;
    ProgramParts &m = t.m();
    m.folders().chooseDataFolder();
    write(m.folders().historyPath(), before);
    {
        HistoryStore store = m.makeHistoryStore();
        StoreRows::fill(m, {kQuake, kOther});
        QVERIFY(store.appendHistory());
        QCOMPARE(readAll(m.folders().historyPath()), after);
    }
    // A later start reads every record back as it was written: none is appended twice.
    HistoryStore again = m.makeHistoryStore();
    QVERIFY(again.appendHistory());
    QCOMPARE(readAll(m.folders().historyPath()), after);
}

void TstHistory::fullDiskLeavesWholeLines()
{
    QTemporaryDir dir;
    const QString history = dir.path() + "/Tremorlight/history.dat";
    // Room for a little over 20 records: the 21st fits only in part.
    const qint64 limit = 20 * (record(0).size() + 2) + 100;
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {"--append-records", dir.path(), QString::number(limit)});
    QVERIFY(writer.waitForFinished(20000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0); // the failed append was reported

    QByteArray bytes = readAll(history);
    QVERIFY(bytes.size() <= limit);
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << record(i);
    QCOMPARE(bytes, StoreRows::fileOf(expected));

    // With room again the next refresh goes on after the last whole record.
    TestModule t;
    ProgramParts &m = t.m();
    HistoryStore store = m.makeHistoryStore();
    QVERIFY(QDir().mkpath(t.documents()));
    QVERIFY(QDir().rename(dir.path() + "/Tremorlight", t.documents() + "/Tremorlight"));
    StoreRows::fill(t.m(), {record(20).split(u','), record(0).split(u',')});
    QVERIFY(store.appendHistory());
    expected << record(20);
    QCOMPARE(readAll(t.m().folders().historyPath()), StoreRows::fileOf(expected));
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--append-records") == 0) {
        QCoreApplication app(argc, argv);
        const int width = argc >= 5 ? QByteArray(argv[4]).toInt() : kRecord;
        return appendRecords(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(), width);
    }
    QCoreApplication app(argc, argv);
    TstHistory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history.moc"
