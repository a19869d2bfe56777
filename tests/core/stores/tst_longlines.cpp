// Long fields stay cut in the stores: a page's long place reaches history.dat, quakes.log, the latest-event
// line and the strongest-event record cut to the 1,000 characters of a cell, and a stored line with a longer
// field (written by hand or by an older version) is cut as it is loaded into the history list or the hit map.
#include "StoreRows.h"
#include "TestModule.h"
#include "core/alerts/LatestEvent.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/PageScanner.h"
#include "core/feeds/ScanContext.h"
#include "core/stores/EventLog.h"
#include "core/stores/HistoryStore.h"
#include "core/stores/HitMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString quakePage(const QString &place)
{
    return QStringLiteral("<PRE>\n 4.1  <A HREF=\"/recenteqs/Quakes/ci1.html\">2007/07/18 14:02:11 34.1 -118.2  5.0</A> ")
           + place + QStringLiteral("\n</PRE>\n");
}

const QString kPair = QStringLiteral("\U0001F30B"); // one character, two UTF-16 units, four UTF-8 bytes

} // namespace

class TstLongLines : public QObject
{
    Q_OBJECT
private slots:
    void refreshKeepsCutText_data();
    void refreshKeepsCutText();
    void historyListCutsOnLoad_data();
    void historyListCutsOnLoad();
    void hitMapCutsOnLoad();
};

void TstLongLines::refreshKeepsCutText_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("1001 characters") << 1001;
    QTest::newRow("5 MB of characters") << 5 * 1024 * 1024;
}

void TstLongLines::refreshKeepsCutText()
{
    QFETCH(int, length);
    TestModule t;
    ProgramParts &m = t.m();
    LatestEvent latest(m.latestEvent(), m.store(), nullptr);
    HistoryStore history = m.makeHistoryStore();
    EventLog log(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    ScanContext context;
    context.table = &m.eventTable();
    context.sink = &latest;
    QVERIFY2(PageScanner::scan(Zones::QuakeList, quakePage(QString(length, u'p')), context),
             qPrintable(context.error));
    QVERIFY(history.appendHistory());
    history.updateHistoryList();
    log.appendEventLog();

    const QString place(1000, u'p');
    QCOMPARE(readAll(m.folders().historyPath()),
             StoreRows::fileOf({"4.1,2007/07/18,14:02:11,34.1,-118.2, 5.0," + place + ",recenteqs/Quakes/ci1.html"}));
    QCOMPARE(readAll(m.folders().logPath()), StoreRows::fileOf({"4.1 2007/07/18 14:02:11 34.1 -118.2  5.0 " + place}));
    QCOMPARE(history.list().cell(0, 6), place);
    QCOMPARE(m.latestEvent().place(), place);
    QCOMPARE(m.store().readSetting(QStringLiteral("BigPlace")), place);
}

void TstLongLines::historyListCutsOnLoad_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("cells"); // of the row loaded

    const QByteArray start = "4.0,2007/07/11,06:10:04,34.1,-117.2,5.0,";
    QTest::newRow("a 1 MB place, the fields after it whole")
        << start + QByteArray(1 << 20, 'p') + ",x.html,CI"
        << QStringList{"4.0", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", QString(1000, u'p'), "x.html", "CI"};
    QTest::newRow("a 1 MB line without a comma") << QByteArray(1 << 20, 'm') << QStringList{QString(1000, u'm')};
    QTest::newRow("1000 two-byte characters stay whole")
        << start + QString(1000, QChar(0xE9)).toUtf8()
        << QStringList{"4.0", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", QString(1000, QChar(0xE9))};
    QTest::newRow("1001 two-byte characters")
        << start + QString(1001, QChar(0xE9)).toUtf8()
        << QStringList{"4.0", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", QString(1000, QChar(0xE9))};
    QString pairs;
    for (int i = 0; i < 600; ++i)
        pairs += kPair;
    QTest::newRow("four-byte characters are not split")
        << start + pairs.toUtf8() << QStringList{"4.0", "2007/07/11", "06:10:04", "34.1", "-117.2", "5.0", pairs.left(1000)};
}

void TstLongLines::historyListCutsOnLoad()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, cells);
    TestModule t;
    ProgramParts &m = t.m();
    m.folders().chooseDataFolder();
    write(m.folders().historyPath(), "1.0,a\r\n" + line + "\r\n2.0,b\r\n");
    HistoryList list;
    QVERIFY(list.loadFile(m.folders().historyPath()));
    QCOMPARE(list.rows(), 3);
    QStringList loaded;
    for (int c = 0; c < HistoryList::kColumns; ++c)
        loaded << list.cell(1, c);
    while (loaded.size() > cells.size() && loaded.last().isEmpty())
        loaded.removeLast();
    QCOMPARE(loaded, cells);
    QCOMPARE(list.cell(2, 1), QStringLiteral("b"));
}

void TstLongLines::hitMapCutsOnLoad()
{
    TestModule t;
    ProgramParts &m = t.m();
    write(m.folders().hitMapPath(), "4.5,2007/07/11,06:10:04,-17.5,178.25,10," + QByteArray(1 << 20, 'f') + "\r\n"
                              "5.5,2007/07/11,07:10:04,-17.5,178.25,10,Fiji\r\n");
    HitMap map(m.folders());
    map.loadHitMap();
    QCOMPARE(map.list().rows(), 2);
    QCOMPARE(map.list().row(0).text, QString(1000, u'f'));
    QCOMPARE(map.list().row(1).text, QStringLiteral("Fiji"));
}

QTEST_GUILESS_MAIN(TstLongLines)
#include "tst_longlines.moc"
