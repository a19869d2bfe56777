#include "StoreRows.h"
#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/stores/EventLog.h"

#include <QFile>
#include <QTest>

using Table = QList<QStringList>;
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(QList<Table>)

namespace {

const QStringList kQuake = {"4.2", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", "", "http://x/a.html"};
const QStringList kOther = {"3.4", "2007/07/11", "05:00:00", "35.0", "-118.0", "8.1", "Ridgecrest", "b.htm"};

} // namespace

class TstEventLog : public QObject
{
    Q_OBJECT
private slots:
    void logLine_data();
    void logLine();
    void passes_data();
    void passes();
    void failureEndsQuietly();
};

void TstEventLog::logLine_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty place, link left out") << kQuake << "4.2 2007/07/11 06:10:04 34.1 -117.2 5.0 ";
    QTest::newRow("htm in ordinary text is left out too")
        << QStringList{"2.0", "d", "t", "1", "2", "3", "Chtmville", ""} << "2.0 d t 1 2 3 ";
    QTest::newRow("HTM in capitals stays") << QStringList{"2.0", "d", "t", "1", "2", "3", "A.HTM", "x"}
                                           << "2.0 d t 1 2 3 A.HTM x";
    QTest::newRow("cells are not trimmed") << QStringList{" 2.0", " d ", "t", "1", "2", "3", "p", ""}
                                           << " 2.0  d  t 1 2 3 p ";
    QTest::newRow("missing cells read as empty") << QStringList{"2.0"} << "2.0       ";
}

void TstEventLog::logLine()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, line);
    TestModule t;
    EventLog log(t.m().folders(), t.m().eventTable(), t.m().settings(), t.m().statusModel());
    StoreRows::fill(t.m(), {cells});
    QCOMPARE(log.logLine(0), line);
}

void TstEventLog::passes_data()
{
    QTest::addColumn<bool>("logging");
    QTest::addColumn<bool>("atClose"); // the Settings dialog's Close rather than a refresh
    QTest::addColumn<QList<Table>>("tables");
    QTest::addColumn<QStringList>("lines"); // empty with no file at all

    const QString q = "4.2 2007/07/11 06:10:04 34.1 -117.2 5.0 ";
    const QString o = "3.4 2007/07/11 05:00:00 35.0 -118.0 8.1 Ridgecrest";
    QTest::newRow("first pass on a clean account") << true << false << QList<Table>{{kQuake, kOther}}
                                                   << QStringList{q, o};
    QTest::newRow("equal rows give one line") << true << false << QList<Table>{{kQuake, kQuake}} << QStringList{q};
    QTest::newRow("the same table again adds nothing")
        << true << false << QList<Table>{{kQuake}, {kOther, kQuake}, {kQuake, kOther}} << QStringList{q, o};
    QTest::newRow("rows differing only in their link give one line")
        << true << false << QList<Table>{{kQuake, QStringList(kQuake.mid(0, 7)) << "other.html"}} << QStringList{q};
    QTest::newRow("close with logging on") << true << true << QList<Table>{{kOther}} << QStringList{o};
    QTest::newRow("close with an empty table") << true << true << QList<Table>{{}} << QStringList{};
    QTest::newRow("logging off at refresh") << false << false << QList<Table>{{kQuake}} << QStringList{};
    QTest::newRow("logging off at close") << false << true << QList<Table>{{kQuake}} << QStringList{};
}

void TstEventLog::passes()
{
    QFETCH(bool, logging);
    QFETCH(bool, atClose);
    QFETCH(QList<Table>, tables);
    QFETCH(QStringList, lines);
    TestModule t;
    ProgramParts &m = t.m();
    m.settings().setTicked(LiveSettings::EnableLog, logging);
    // "All" / "Only for" never narrows the log.
    m.settings().set(LiveSettings::LogAll, "1");
    m.settings().set(LiveSettings::LogCity, "Nowhere");
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    log.updateShowLogLink();
    QVERIFY(!m.settings().showLogEnabled());
    for (const Table &table : tables) {
        StoreRows::fill(m, table);
        atClose ? log.logOnClose() : log.logRefresh();
    }
    QFile file(m.folders().logPath());
    QCOMPARE(file.exists(), !lines.isEmpty());
    QCOMPARE(m.settings().showLogEnabled(), !lines.isEmpty());
    if (!lines.isEmpty()) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), StoreRows::fileOf(lines));
    }
}

void TstEventLog::failureEndsQuietly()
{
    TestModule t;
    ProgramParts &m = t.m();
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    // quakes.log is a folder: nothing can be written, nothing is thrown.
    QVERIFY(QDir().mkpath(m.folders().dataFolderPath() + "/quakes.log"));
    StoreRows::fill(m, {kQuake});
    log.appendEventLog();
    QVERIFY(QFileInfo(m.folders().logPath()).isDir());
}

QTEST_GUILESS_MAIN(TstEventLog)
#include "tst_eventlog.moc"
