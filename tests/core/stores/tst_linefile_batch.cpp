// A refresh's records reach history.dat and quakes.log in one write, with the old guarantees: a write that
// stops short keeps the whole lines before it and nothing of the rest, and the lookups of a pass give what
// one lookup per line would.
#include "StoreRows.h"
#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/stores/EventLog.h"
#include "core/stores/HistoryStore.h"
#include "core/stores/LineFile.h"
#include "core/stores/LineIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

using Table = QList<QStringList>;

namespace {

QStringList quake(int i)
{
    return {QStringLiteral("2.%1").arg(i % 10), "2007/07/11", QStringLiteral("06:%1:04").arg(i % 60, 2, 10, QChar('0')),
            "34.1", "-117.2", "5.0", QStringLiteral("%1 km N of Banning").arg(i), QStringLiteral("e%1.html").arg(i)};
}

Table quakes(int from, int count)
{
    Table rows;
    for (int i = from; i < from + count; ++i)
        rows << quake(i);
    return rows;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the writes to one file of a folder. Opens and closes are watched too, so that the writes of one
// open after another are not merged into one event.
class WriteWatch
{
public:
    explicit WriteWatch(const QString &path) : m_name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_wd = inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                     IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
    }
    ~WriteWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0 && m_wd >= 0; }
    // The writes since the last call; the events of this process are queued by the time its calls return.
    int writes()
    {
        int count = 0;
        alignas(inotify_event) char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if ((event->mask & IN_MODIFY) && event->len > 0 && m_name == event->name)
                    ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_wd = -1;
};

QString longRecord(int i)
{
    return QStringLiteral("%1,%2").arg(i).arg(QString(200, u'r'));
}

// Run as a separate process with a file size limit (a disk that fills up): appends ten records in one call.
int appendBatch(const QString &path, qint64 sizeLimit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 100;
    LineFile file;
    file.setPath(path);
    if (!file.sync())
        return 101;
    QList<QByteArray> lines;
    for (int i = 0; i < 10; ++i)
        lines << longRecord(i).toUtf8();
    const qsizetype written = file.appendLines(std::vector<QByteArrayView>(lines.begin(), lines.end()));
    // What the file says afterwards, read again from the disk.
    if (!file.sync())
        return 102;
    for (int i = 0; i < 10; ++i) {
        if (file.contains(lines[i]) != (i < written))
            return 103;
    }
    return int(written);
}

} // namespace

class TstLineFileBatch : public QObject
{
    Q_OBJECT
private slots:
    void onePassOneWrite_data();
    void onePassOneWrite();
    void shortWriteKeepsWholeLines_data();
    void shortWriteKeepsWholeLines();
    void lookupsOfAPass_data();
    void lookupsOfAPass();
};

void TstLineFileBatch::onePassOneWrite_data()
{
    QTest::addColumn<bool>("log");
    QTest::addColumn<Table>("stored"); // rows of the refresh before; none: no file yet
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("lines");

    QTest::newRow("history: a new file of 200 rows") << false << Table() << quakes(0, 200) << 1 << 200;
    QTest::newRow("history: 150 new rows beside 50 stored")
        << false << quakes(0, 50) << quakes(0, 200) << 1 << 200;
    QTest::newRow("history: nothing new, nothing written") << false << quakes(0, 200) << quakes(0, 200) << 0 << 200;
    QTest::newRow("log: a new file of 200 rows") << true << Table() << quakes(0, 200) << 1 << 200;
    QTest::newRow("log: 150 new rows beside 50 logged") << true << quakes(0, 50) << quakes(0, 200) << 1 << 200;
    QTest::newRow("log: nothing new, nothing written") << true << quakes(0, 200) << quakes(0, 200) << 0 << 200;
    QTest::newRow("log: a row twice in one pass, one line") << true << Table() << (quakes(0, 3) << quake(1)) << 1 << 3;
}

void TstLineFileBatch::onePassOneWrite()
{
    QFETCH(bool, log);
    QFETCH(Table, stored);
    QFETCH(Table, table);
    QFETCH(int, writes);
    QFETCH(int, lines);

    TestModule t;
    ProgramParts &m = t.m();
    m.settings().setTicked(LiveSettings::EnableLog, true);
    HistoryStore history = m.makeHistoryStore();
    EventLog eventLog(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    auto pass = [&] {
        if (log)
            eventLog.appendEventLog();
        else
            QVERIFY(history.appendHistory());
    };
    m.folders().chooseDataFolder();
    const QString path = log ? m.folders().logPath() : m.folders().historyPath();
    QVERIFY(QDir().mkpath(m.folders().dataFolder()));
    if (!stored.isEmpty()) {
        StoreRows::fill(m, stored);
        pass();
    }

    WriteWatch watch(path);
    QVERIFY(watch.ok());
    StoreRows::fill(m, table);
    pass();
    QCOMPARE(watch.writes(), writes);
    QCOMPARE(LineFile::countLines(path), lines);
}

void TstLineFileBatch::shortWriteKeepsWholeLines_data()
{
    QTest::addColumn<QByteArray>("before"); // what the file holds before the batch
    QTest::addColumn<int>("room");          // whole records that fit after it
    QTest::addColumn<int>("part");          // and bytes of the next one

    const qint64 record = longRecord(0).size() + 2;
    QTest::newRow("three and a half records fit") << QByteArray() << 3 << int(record / 2);
    QTest::newRow("not even the first record fits") << QByteArray() << 0 << int(record / 2);
    QTest::newRow("the last line end does not fit") << QByteArray() << 5 << int(record - 1);
    QTest::newRow("after stored lines") << QByteArray("a,b\r\nc,d\r\n") << 2 << 7;
}

void TstLineFileBatch::shortWriteKeepsWholeLines()
{
    QFETCH(QByteArray, before);
    QFETCH(int, room);
    QFETCH(int, part);

    QTemporaryDir dir;
    const QString path = dir.filePath("history.dat");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    QByteArray whole = before;
    for (int i = 0; i < room; ++i)
        whole += longRecord(i).toUtf8() + "\r\n";
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--append-batch", path, QString::number(whole.size() + part)});
    QVERIFY(writer.waitForFinished(20000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), room);
    QCOMPARE(readAll(path), whole);
}

void TstLineFileBatch::lookupsOfAPass_data()
{
    QTest::addColumn<int>("held");   // lines in the index
    QTest::addColumn<int>("copies"); // of each
    QTest::addColumn<int>("asked");  // lines looked up, held or not

    QTest::newRow("empty index") << 0 << 1 << 20;
    QTest::newRow("a few lines") << 5 << 1 << 20;
    QTest::newRow("past several growths, every other one held") << 5000 << 1 << 10000;
    QTest::newRow("lines held twice") << 300 << 2 << 600;
}

void TstLineFileBatch::lookupsOfAPass()
{
    QFETCH(int, held);
    QFETCH(int, copies);
    QFETCH(int, asked);

    auto line = [](int i) { return i % 7 == 3 ? QByteArray() + QByteArray::number(i) : "x," + QByteArray::number(i * 2); };
    LineIndex index;
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < held; ++i)
            index.add(line(2 * i));
    }
    index.add(QByteArray());
    QList<QByteArray> lines;
    for (int i = 0; i < asked; ++i)
        lines << line(i);
    lines << QByteArray() << QByteArray("x,") << line(2 * held);
    std::vector<QByteArrayView> views(lines.begin(), lines.end());
    std::vector<char> found(views.size(), 2);
    index.containsEach(views.data(), qsizetype(views.size()), found.data());
    for (size_t i = 0; i < views.size(); ++i) {
        const bool expected = (i < size_t(asked) && i % 2 == 0 && int(i) < 2 * held) || views[i].isEmpty();
        QCOMPARE(found[i], char(expected ? 1 : 0));
        QCOMPARE(index.contains(views[i]), expected);
    }
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--append-batch") == 0) {
        QCoreApplication app(argc, argv);
        return appendBatch(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    }
    QCoreApplication app(argc, argv);
    TstLineFileBatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linefile_batch.moc"
