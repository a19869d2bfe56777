#include "FakeClock.h"

#include "core/alerts/AlertedEvents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 12, 19), QTime(1, 0, 0), Qt::UTC);
const QString kStrong = QStringLiteral("link http://127.0.0.1/q/us1.html");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray line(const QDateTime &when, const QByteArray &identity)
{
    return when.toString(Qt::ISODate).toLatin1() + '\t' + identity + '\n';
}

} // namespace

class AlertedEventsTest : public QObject
{
    Q_OBJECT
private slots:
    void restart();
    void unreadableFile_data();
    void unreadableFile();
    void keptSevenDays_data();
    void keptSevenDays();
    void unwritableFile();
    void identitiesWithLineBreaks();
};

void AlertedEventsTest::restart()
{
    QTemporaryDir dir;
    FakeClock clock(kNow);
    // The data folder is made on the first alert.
    const QString path = AlertedEvents::pathIn(dir.filePath(QStringLiteral("Quillmere/Tremorlight")));
    {
        AlertedEvents run1(path, clock);
        run1.load();
        QVERIFY(!run1.contains(kStrong));
        QVERIFY(run1.add(kStrong));
        QVERIFY(run1.contains(kStrong));
        QVERIFY(run1.problem().isEmpty());
    }
    clock.time = kNow.addSecs(3600);
    AlertedEvents run2(path, clock);
    QVERIFY(!run2.contains(kStrong));
    run2.load();
    QVERIFY(run2.contains(kStrong));
    QVERIFY(!run2.contains(QStringLiteral("link http://127.0.0.1/q/us2.html")));
    // A later alert keeps the earlier ones.
    QVERIFY(run2.add(QStringLiteral("at 2026/12/18 21:04:58 34.1 -118.4")));
    AlertedEvents run3(path, clock);
    run3.load();
    QVERIFY(run3.contains(kStrong));
    QVERIFY(run3.contains(QStringLiteral("at 2026/12/18 21:04:58 34.1 -118.4")));
    // Nothing of the save is left beside the file.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void AlertedEventsTest::unreadableFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("kept");
    const QByteArray good = line(kNow.addSecs(-60), "link http://127.0.0.1/q/good.html");
    QTest::newRow("missing") << false << QByteArray() << QStringList();
    QTest::newRow("empty") << true << QByteArray() << QStringList();
    QTest::newRow("binary junk") << true << QByteArray("\x00\xff\xfe\t\x01\x02\n\x89PNG\r\n", 12) << QStringList();
    QTest::newRow("no tab") << true << QByteArray("2026-12-19T00:59:00Z link x\n") << QStringList();
    QTest::newRow("time no time") << true << QByteArray("yesterday\tlink x\n") << QStringList();
    QTest::newRow("no identity") << true << QByteArray("2026-12-19T00:59:00Z\t\n") << QStringList();
    QTest::newRow("good lines among bad ones kept")
        << true << QByteArray("junk\n") + good + QByteArray("\t\t\n2026-13-45T99:00:00Z\tlink y\n")
        << QStringList{QStringLiteral("link http://127.0.0.1/q/good.html")};
    QTest::newRow("last line without its end")
        << true << good.chopped(1) << QStringList{QStringLiteral("link http://127.0.0.1/q/good.html")};
    QTest::newRow("CR LF line ends") << true << good.chopped(1) + "\r\n"
                                     << QStringList{QStringLiteral("link http://127.0.0.1/q/good.html")};
}

void AlertedEventsTest::unreadableFile()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    FakeClock clock(kNow);
    const QString path = AlertedEvents::pathIn(dir.path());
    if (exists)
        writeFile(path, bytes);
    AlertedEvents events(path, clock);
    events.load();
    for (const QString &id : kept)
        QVERIFY(events.contains(id));
    QVERIFY(!events.contains(QStringLiteral("link x")));
    QVERIFY(!events.contains(QStringLiteral("link y")));
    // The next alert writes a good file over it.
    QVERIFY(events.add(kStrong));
    AlertedEvents again(path, clock);
    again.load();
    QVERIFY(again.contains(kStrong));
    for (const QString &id : kept)
        QVERIFY(again.contains(id));
}

void AlertedEventsTest::keptSevenDays_data()
{
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("kept");
    const qint64 week = 7 * 24 * 3600;
    QTest::newRow("a minute old") << qint64(60) << true;
    QTest::newRow("a second under seven days") << week - 1 << true;
    QTest::newRow("seven days to the second") << week << true;
    QTest::newRow("a second over seven days") << week + 1 << false;
    QTest::newRow("a month old") << 30 * 24 * qint64(3600) << false;
}

void AlertedEventsTest::keptSevenDays()
{
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString path = AlertedEvents::pathIn(dir.path());
    // Written by an earlier run: ageSeconds before now.
    {
        FakeClock then(kNow.addSecs(-ageSeconds));
        AlertedEvents earlier(path, then);
        QVERIFY(earlier.add(kStrong));
    }
    FakeClock clock(kNow);
    AlertedEvents events(path, clock);
    events.load();
    QCOMPARE(events.contains(kStrong), kept);
    // Another alert rewrites the file without the line that aged out.
    QVERIFY(events.add(QStringLiteral("link other")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().contains("q/us1.html"), kept);
}

void AlertedEventsTest::unwritableFile()
{
    QTemporaryDir dir;
    FakeClock clock(kNow);
    // The data folder's place is taken by a file: nothing can be written under it (also for root).
    const QString blocker = dir.filePath(QStringLiteral("Tremorlight"));
    writeFile(blocker, "not a folder");
    AlertedEvents events(AlertedEvents::pathIn(blocker), clock);
    events.load();
    QVERIFY(!events.add(kStrong));
    QVERIFY(!events.problem().isEmpty());
    // Still once in this run.
    QVERIFY(events.contains(kStrong));
    QVERIFY(!events.add(kStrong));
    QVERIFY(events.contains(kStrong));
}

void AlertedEventsTest::identitiesWithLineBreaks()
{
    QTemporaryDir dir;
    FakeClock clock(kNow);
    const QString path = AlertedEvents::pathIn(dir.path());
    const QString odd = QStringLiteral("at 2026/12/18\t21:03\n40 %41 Ç\r");
    // A row without a place ends in a blank.
    const QString blankEnd = QStringLiteral("at 2026/12/18 21:03:40 34.1 ");
    {
        AlertedEvents events(path, clock);
        QVERIFY(events.add(odd));
        QVERIFY(events.add(kStrong));
        QVERIFY(events.add(blankEnd));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count('\n'), 3);
    AlertedEvents events(path, clock);
    events.load();
    QVERIFY(events.contains(odd));
    QVERIFY(events.contains(blankEnd));
    QVERIFY(!events.contains(blankEnd.trimmed()));
    QVERIFY(events.contains(kStrong));
    QVERIFY(!events.contains(QStringLiteral("at 2026/12/18\t21:03\n40 A Ç\r")));
}

QTEST_GUILESS_MAIN(AlertedEventsTest)
#include "tst_alertedevents.moc"
