#include "FakeTransfer.h"
#include "RefreshWait.h"
#include "HttpTestServer.h"
#include "RefreshFixture.h"

#include "core/alerts/LatestEvent.h"
#include "core/status/LatestEventLine.h"
#include "core/alerts/QuakeAlert.h"
#include "core/feeds/EventFields.h"
#include "core/feeds/EventTable.h"
#include "core/online/PageFetch.h"
#include "core/refresh/RefreshBackoff.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/ScanContext.h"
#include "core/graph/GraphService.h"
#include "core/online/SnapshotService.h"
#include "core/online/VendorService.h"
#include "platform/NetworkTransfer.h"
#include "core/stores/EventLogService.h"
#include "core/stores/HistoryService.h"

#include <QSignalSpy>
#include <QtTest>

using namespace RefreshFixture;

namespace {

// A refresh rig on a loopback server that serves the zone's page (or on the module's fake transfer).
struct Fixture
{
    explicit Fixture(bool useFakeTransfer = false)
    {
        server.route(kLosAngeles, {200, kPage});
        server.setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
        if (!server.start())
            qFatal("no loopback server");
        rig = std::make_unique<RefreshRig>(server.base(), useFakeTransfer ? nullptr : &network);
        tm = rig->tm.get();
        refresh = rig->refresh.get();
        alert = rig->alert.get();
        vendor = rig->vendor.get();
    }
    ProgramParts &m() { return rig->m(); }
    QString pageUrl() const { return server.base() + QString::fromLatin1(kLosAngeles); }
    QStringList targets() const
    {
        QStringList list;
        for (const QByteArray &t : server.targets())
            list << QString::fromLatin1(t);
        return list;
    }
    QList<int> tickUntil(int refreshes, int limit) { return rig->tickUntil(refreshes, limit); }

    HttpTestServer server;
    NetworkTransfer network{5000};
    std::unique_ptr<RefreshRig> rig;
    TestModule *tm = nullptr;
    RefreshCycle *refresh = nullptr;
    QuakeAlert *alert = nullptr;
    FakeVendor *vendor = nullptr;
    ServiceRecorder &recorder() { return rig->recorder; }
};

// A refresh rig on the scripted transfer.
struct ScriptedFixture
{
    ScriptedFixture() : rig(kBase, &transfer)
    {
        transfer.scriptedUrl = kBase + QString::fromLatin1(kLosAngeles);
        transfer.pages.insert(transfer.scriptedUrl, QString::fromLatin1(kPage));
        transfer.failUnknown = false;
        transfer.clock = &rig.tm->clock;
    }
    ProgramParts &m() { return rig.m(); }
    QDateTime now() const { return rig.tm->clock.time; }
    int pageRequests() const { return transfer.requests.count(kBase + QString::fromLatin1(kLosAngeles)); }

    static inline const QString kBase = QStringLiteral("http://127.0.0.1:9");
    FakeTransfer transfer;
    RefreshRig rig;
};

} // namespace

class RefreshCycleTest : public QObject
{
    Q_OBJECT
private slots:
    void period_data();
    void period();
    void tickRules_data();
    void tickRules();
    void zonePickRefreshesTwoTicksLater();
    void fullRefresh();
    void laterSteps_data();
    void laterSteps();
    void failures_data();
    void failures();
    void zoneTextNamingNoZone_data();
    void zoneTextNamingNoZone();
    void backoffWait_data();
    void backoffWait();
    void retryAfter_data();
    void retryAfter();
    void failingZoneBacksOff_data();
    void failingZoneBacksOff();
    void downloadFailureWords_data();
    void downloadFailureWords();
    void requestDuringTheWait_data();
    void requestDuringTheWait();
    void busyControlKeepsOldRows();
    void refreshWhileAutoRefreshOff();
    void registration_data();
    void registration();
    void interval();
};

void RefreshCycleTest::period_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("period");
    QTest::newRow("count 5") << "5" << 10;
    QTest::newRow("count 65") << "65" << 70;
    QTest::newRow("count 700") << "700" << 700;
}

void RefreshCycleTest::period()
{
    QFETCH(QString, count);
    QFETCH(int, period);
    Fixture f;
    f.m().settings().set(LiveSettings::Refresh, count);
    f.m().settings().setTicked(LiveSettings::WorldSnapshot, false);
    // The first refresh comes when the counter has reached the count on a multiple of 10.
    const QList<int> at = f.tickUntil(3, 3 * period + 20);
    QCOMPARE(at.size(), 3);
    QCOMPARE(at[1] - at[0], period);
    QCOMPARE(at[2] - at[1], period);
    QCOMPARE(f.server.targets().count(kLosAngeles), 3);
}

void RefreshCycleTest::tickRules_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("snapshotTicked");
    QTest::addColumn<bool>("refreshes");
    QTest::addColumn<int>("counterAfter");
    QTest::addColumn<QStringList>("snapshots");
    const QStringList none;
    const QStringList one{QStringLiteral("refreshWorldSnapshot")};
    QTest::newRow("not a multiple of 10 only counts") << 3 << false << "5" << true << false << 4 << none;
    QTest::newRow("busy leaves the counter") << 10 << true << "5" << true << false << 10 << none;
    QTest::newRow("below the count counts") << 10 << false << "700" << true << false << 11 << none;
    QTest::newRow("count reached refreshes and snapshots") << 10 << false << "5" << true << true << 1 << one;
    QTest::newRow("snapshot unticked") << 10 << false << "5" << false << true << 1 << none;
    QTest::newRow("counter 0, count 0") << 0 << false << "0" << true << true << 1 << one;
}

void RefreshCycleTest::tickRules()
{
    QFETCH(int, counter);
    QFETCH(bool, busy);
    QFETCH(QString, count);
    QFETCH(bool, snapshotTicked);
    QFETCH(bool, refreshes);
    QFETCH(int, counterAfter);
    QFETCH(QStringList, snapshots);
    Fixture f(true);
    f.tm->fakeInet.pages.insert(f.pageUrl(), QString::fromLatin1(kPage));
    f.m().settings().set(LiveSettings::Refresh, count);
    f.m().settings().setTicked(LiveSettings::WorldSnapshot, snapshotTicked);
    bool requested = false;
    int counterSeen = -1;
    const auto tickOnce = [&] {
        f.tm->fakeInet.requests.clear();
        f.refresh->setCounter(counter);
        f.refresh->tick();
        // A refresh the tick started has its snapshot and counter when it is over.
        if (refreshes && !busy)
            QVERIFY(RefreshWait::ended(*f.refresh));
        requested = !f.tm->fakeInet.requests.isEmpty();
        counterSeen = f.refresh->counter();
    };
    if (busy) {
        // The tick comes while a refresh runs: from inside the running refresh's scan.
        f.refresh->setScanner([&](Zones::Format, const QString &, ScanContext &) {
            tickOnce();
            return true;
        });
        QVERIFY(RefreshWait::refresh(*f.refresh));
    } else {
        tickOnce();
    }
    QCOMPARE(requested, refreshes);
    QCOMPARE(counterSeen, counterAfter);
    QCOMPARE(f.recorder().calls.filter(QStringLiteral("refreshWorldSnapshot")), snapshots);
}

void RefreshCycleTest::zonePickRefreshesTwoTicksLater()
{
    Fixture f;
    QSignalSpy marks(f.refresh, &RefreshCycle::heartbeatChanged);
    f.refresh->setCounter(699); // what a zone pick sets with the count 700
    const QList<int> at = f.tickUntil(1, 5);
    QCOMPARE(at, QList<int>{2});
    // The heartbeat mark alternates at every tick.
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks[0][0].toString(), QStringLiteral("-"));
    QCOMPARE(marks[1][0].toString(), QStringLiteral("+"));
}

void RefreshCycleTest::fullRefresh()
{
    Fixture f;
    QSignalSpy alerts(f.alert, &QuakeAlert::alertRaised);
    QSignalSpy busy(&f.m().statusModel(), &StatusModel::busyChanged);
    f.m().settings().set(LiveSettings::Alert, QStringLiteral("4"));
    f.tm->clock.time = f.tm->clock.time.addSecs(120);
    QVERIFY(RefreshWait::refresh(*f.refresh));

    QCOMPARE(f.targets(), (QStringList{kControl + QStringLiteral("cmd=setonline&macid=123456&AppVersion=328"),
                                       QString::fromLatin1(kLosAngeles)}));
    QCOMPARE(f.m().eventTable().rows(), 2);
    QCOMPARE(f.m().statusModel().caption(), QStringLiteral("4.0 - Tremorlight - Last Events"));
    QCOMPARE(f.m().statusModel().status(2), QStringLiteral("Last Refresh: 14:25:05"));
    // The page address stays whole; the links are read against its host root.
    QCOMPARE(f.m().feed().feedUrl(), f.pageUrl());
    QCOMPARE(f.m().feed().feedRoot(), f.server.base() + QLatin1Char('/'));
    QCOMPARE(f.rig->alert->threshold(), 4.0f);
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0][0].toString(), QStringLiteral("4.0"));
    QCOMPARE(f.m().store().readSetting(QStringLiteral("LastBig")), QStringLiteral("4.0"));
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy[0][0].toBool(), true);
    QCOMPARE(busy[1][0].toBool(), false);
    QVERIFY(!f.refresh->busy());
    QCOMPARE(f.refresh->counter(), 0);
    // Asked for with auto refresh off: the timer stays off.
    QVERIFY(!f.refresh->timerActive());
}

void RefreshCycleTest::laterSteps_data()
{
    QTest::addColumn<bool>("logTicked");
    QTest::addColumn<bool>("graphOpen");
    QTest::addColumn<QStringList>("calls");
    const QStringList history{QStringLiteral("appendHistory"), QStringLiteral("updateHistoryList")};
    const QStringList log{QStringLiteral("appendEventLog"), QStringLiteral("updateShowLogLink")};
    const QStringList graph{QStringLiteral("drawLocalGraph 1")};
    QTest::newRow("history only") << false << false << history;
    QTest::newRow("log ticked") << true << false << history + log;
    QTest::newRow("graph open") << false << true << history + graph;
    QTest::newRow("log and graph") << true << true << history + log + graph;
}

void RefreshCycleTest::laterSteps()
{
    QFETCH(bool, logTicked);
    QFETCH(bool, graphOpen);
    QFETCH(QStringList, calls);
    Fixture f;
    f.m().settings().setTicked(LiveSettings::EnableLog, logTicked);
    f.recorder().graphOpen = graphOpen;
    QVERIFY(RefreshWait::refresh(*f.refresh));
    QCOMPARE(f.recorder().calls, calls);
}

void RefreshCycleTest::failures_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("historyWorks");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("status");
    const QStringList none;
    const QString next = QStringLiteral(" \u2014 next try 14:24:05");
    QTest::newRow("empty page") << QByteArray() << true << 0 << none
                                << "Download failed 14:23:05: the server sent an empty page" + next;
    QTest::newRow("scanner stops at once") << QByteArray("BROKEN\n") << true << 0 << none
                                           << "Refresh failed 14:23:05: the page could not be read" + next;
    QTest::newRow("scanner stops, rows stay") << QByteArray(kPage + "BROKEN\n") << true << 2 << none
                                              << "Refresh failed 14:23:05: the page could not be read" + next;
}

void RefreshCycleTest::failures()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, historyWorks);
    QFETCH(int, rows);
    QFETCH(QStringList, calls);
    Fixture f;
    f.server.route(kLosAngeles, {200, page});
    f.recorder().historyWorks = historyWorks;
    // Open, so that a redraw after a failed refresh would show in the calls.
    f.recorder().graphOpen = true;
    f.m().settings().setTicked(LiveSettings::EnableLog, true);
    f.m().settings().setTicked(LiveSettings::WorldSnapshot, false);
    f.m().statusModel().setCaption(QStringLiteral("before"));
    f.m().statusModel().setStatus(2, QStringLiteral("before"));
    f.refresh->setCounter(700);

    QList<int> at = f.tickUntil(1, 1);
    QCOMPARE(at.size(), 1);
    QCOMPARE(f.m().eventTable().rows(), rows);
    QCOMPARE(f.recorder().calls, calls);
    QCOMPARE(f.m().statusModel().caption(), QStringLiteral("before"));
    // The status bar says what went wrong and when the next try comes.
    QTEST(f.m().statusModel().status(2), "status");
    QVERIFY(!f.refresh->busy());
    // The test ticks by hand with the timer off, and a refresh leaves it off.
    QVERIFY(!f.refresh->timerActive());
    // The counter is set to the count; the ticks then hold on the next multiple of 10 until the wait is over:
    // one minute after a first failure (at the 86th tick of 700 ms).
    QCOMPARE(f.refresh->counter(), 701);
    f.server.clearTargets();
    at = f.tickUntil(1, 200);
    QCOMPARE(at, QList<int>{86});
    QCOMPARE(f.server.targets().count(kLosAngeles), 1);
}

void RefreshCycleTest::zoneTextNamingNoZone_data()
{
    QTest::addColumn<QString>("zone");
    QTest::newRow("typed text") << "Mars Base";
    QTest::newRow("design text") << "Area Select";
    QTest::newRow("typed heading") << "* ALASKA";
    QTest::newRow("zone in lower case") << "los angeles";
}

void RefreshCycleTest::zoneTextNamingNoZone()
{
    QFETCH(QString, zone);
    Fixture f;
    QVERIFY(RefreshWait::refresh(*f.refresh));
    QCOMPARE(f.m().eventTable().rows(), 2);
    f.server.clearTargets();
    f.recorder().calls.clear();
    f.m().statusModel().setStatus(2, QStringLiteral("before"));
    f.m().settings().set(LiveSettings::Area, zone);

    QVERIFY(RefreshWait::refresh(*f.refresh));
    // Only the on-line report goes out: no page of the old zone's server, and not its root page either.
    QCOMPARE(f.targets(), QStringList{kControl + QStringLiteral("cmd=setonline&macid=123456&AppVersion=328")});
    QCOMPARE(f.m().eventTable().rows(), 2);
    QCOMPARE(f.m().eventTable().cell(0, 6), QStringLiteral("Los Angeles"));
    // The failure path: no history, no new refresh time, and the status bar says why.
    QCOMPARE(f.recorder().calls, QStringList{});
    QVERIFY2(f.m().statusModel().status(2).startsWith(QStringLiteral("Refresh failed "))
                 && f.m().statusModel().status(2).contains(QStringLiteral(": the zone names no page \u2014 auto refresh is off; last good ")),
             qPrintable(f.m().statusModel().status(2)));
    QVERIFY(!f.refresh->busy());
    // Asked for with auto refresh off: the timer stays off.
    QVERIFY(!f.refresh->timerActive());
    QCOMPARE(f.refresh->counter(), 700);
    // The address is left as it was: the alert still opens the last zone's page, and the rows on screen keep
    // their host root.
    QCOMPARE(f.m().feed().feedUrl(), f.pageUrl());
    QCOMPARE(f.m().feed().feedRoot(), f.server.base() + QLatin1Char('/'));
}

void RefreshCycleTest::backoffWait_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("periodMs");
    QTest::addColumn<qint64>("retryAfterMs"); // -1: none
    QTest::addColumn<qint64>("waitMs");
    const qint64 minute = 60000;
    const qint64 period = 490000; // the default count 700 at 700 ms
    QTest::newRow("first failure") << 1 << period << qint64(-1) << minute;
    QTest::newRow("second") << 2 << period << qint64(-1) << 2 * minute;
    QTest::newRow("third") << 3 << period << qint64(-1) << 4 * minute;
    QTest::newRow("fourth") << 4 << period << qint64(-1) << 8 * minute;
    QTest::newRow("fifth: the period") << 5 << period << qint64(-1) << period;
    QTest::newRow("hundredth: the period") << 100 << period << qint64(-1) << period;
    QTest::newRow("period shorter than a minute") << 1 << qint64(7000) << qint64(-1) << qint64(7000);
    QTest::newRow("Retry-After longer") << 1 << period << qint64(300000) << qint64(300000);
    QTest::newRow("Retry-After beyond the period") << 5 << period << qint64(3600000) << qint64(3600000);
    QTest::newRow("Retry-After shorter") << 2 << period << qint64(5000) << 2 * minute;
    QTest::newRow("Retry-After zero") << 1 << period << qint64(0) << minute;
}

void RefreshCycleTest::backoffWait()
{
    QFETCH(int, failures);
    QFETCH(qint64, periodMs);
    QFETCH(qint64, retryAfterMs);
    QTEST(RefreshBackoff::waitMs(failures, periodMs,
                                 retryAfterMs < 0 ? std::nullopt : std::optional<qint64>(retryAfterMs)),
          "waitMs");
}

void RefreshCycleTest::retryAfter_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("ms"); // -1: nothing
    QTest::newRow("seconds") << QByteArray("120") << qint64(120000);
    QTest::newRow("seconds with blanks") << QByteArray(" 30 ") << qint64(30000);
    QTest::newRow("zero") << QByteArray("0") << qint64(0);
    QTest::newRow("HTTP date 17 minutes on") << QByteArray("Wed, 18 Jul 2007 14:40:05 GMT") << qint64(1020000);
    QTest::newRow("HTTP date in the past") << QByteArray("Wed, 18 Jul 2007 14:00:00 GMT") << qint64(0);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
    QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
    QTest::newRow("words") << QByteArray("soon") << qint64(-1);
    QTest::newRow("fraction") << QByteArray("1.5") << qint64(-1);
    QTest::newRow("huge number stays finite") << QByteArray("99999999999999999999999") << qint64(1099511627776000);
}

void RefreshCycleTest::retryAfter()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, ms);
    // The fake clock's 14:23:05 is read as UTC here.
    const QDateTime now(QDate(2007, 7, 18), QTime(14, 23, 5), Qt::UTC);
    const std::optional<qint64> got = RefreshBackoff::retryAfterMs(value, now);
    QCOMPARE(got.value_or(-1), ms);
}

void RefreshCycleTest::failingZoneBacksOff_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QList<int>>("waits"); // seconds from each refresh to the next try; 0: it succeeded
    const auto words = [](const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
    QTest::newRow("refused again and again")
        << "700" << words("refused refused refused refused refused refused") << QList<int>{60, 120, 240, 480, 490, 490};
    QTest::newRow("short period caps every wait") << "5" << words("refused refused refused") << QList<int>{7, 7, 7};
    QTest::newRow("count 65: 49 s") << "65" << words("refused refused") << QList<int>{49, 49};
    QTest::newRow("a success starts again at one minute")
        << "700" << words("refused refused ok refused") << QList<int>{60, 120, 0, 60};
    QTest::newRow("busy server, Retry-After seconds") << "700" << words("503:300 refused") << QList<int>{300, 120};
    // The date has whole seconds: 1000 s after 14:23:05.7 is written 14:39:45, 999.3 s on.
    QTest::newRow("too many requests, Retry-After date") << "700" << words("429:date+1000") << QList<int>{999};
    QTest::newRow("Retry-After shorter than the wait") << "700" << words("503:5") << QList<int>{60};
    QTest::newRow("busy server without Retry-After") << "700" << words("503 429") << QList<int>{60, 120};
    QTest::newRow("Retry-After beyond the period") << "700" << words("429:3600") << QList<int>{3600};
    QTest::newRow("empty and broken pages") << "700" << words("empty broken") << QList<int>{60, 120};
    QTest::newRow("error page with Retry-After is a page") << "700" << words("500:300") << QList<int>{0};
}

// Each refresh of the script starts at the first tick it may: the next try is the failure's time plus the
// wait, and the ticks before it download nothing, report nothing on line and take no world snapshot.
void RefreshCycleTest::failingZoneBacksOff()
{
    QFETCH(QString, count);
    QFETCH(QStringList, answers);
    QFETCH(QList<int>, waits);
    ScriptedFixture f;
    f.m().settings().set(LiveSettings::Refresh, count);
    f.m().settings().setTicked(LiveSettings::WorldSnapshot, true);
    f.transfer.script = answers;
    f.rig.refresh->setCounter(700); // the first tick refreshes
    QDateTime nextTry;
    for (int i = 0; i < answers.size(); ++i) {
        const QList<int> at = f.rig.tickUntil(1, 20000);
        QCOMPARE(at.size(), 1);
        const QDateTime started = f.now();
        if (nextTry.isValid()) {
            // The first tick at or after the next try.
            QVERIFY2(started >= nextTry, qPrintable(started.toString(Qt::ISODateWithMs)));
            QVERIFY2(started < nextTry.addMSecs(f.rig.refresh->interval()),
                     qPrintable(started.toString(Qt::ISODateWithMs)));
        }
        QCOMPARE(f.pageRequests(), i + 1);
        nextTry = f.rig.refresh->nextTry();
        QCOMPARE(nextTry.isValid() ? int(started.secsTo(nextTry)) : 0, waits[i]);
    }
    // One on-line report and one snapshot per refresh, none while waiting.
    QCOMPARE(f.transfer.requests.filter(QStringLiteral("cmd=setonline")).size(), answers.size());
    QCOMPARE(f.rig.recorder.calls.count(QStringLiteral("refreshWorldSnapshot")), answers.size());
}

void RefreshCycleTest::downloadFailureWords_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");
    QTest::newRow("refused") << "refused"
                             << "Download failed 14:23:05: connection refused \u2014 next try 14:24:05";
    QTest::newRow("busy server") << "503:300"
                                 << "Download failed 14:23:05: the server is busy (HTTP 503) \u2014 next try 14:28:05";
    QTest::newRow("too many requests") << "429"
                                       << "Download failed 14:23:05: the server is busy (HTTP 429) \u2014 next try 14:24:05";
    QTest::newRow("next try tomorrow")
        << "429:86400" << "Download failed 14:23:05: the server is busy (HTTP 429) \u2014 next try 2007-07-19 14:23:05";
}

// The failure stays in the status bar while the ticks wait, until a refresh succeeds.
void RefreshCycleTest::downloadFailureWords()
{
    QFETCH(QString, answer);
    ScriptedFixture f;
    f.transfer.script = QStringList{answer};
    f.m().statusModel().setStatus(2, QStringLiteral("Last Refresh: 14:00:00"));
    f.rig.refresh->setCounter(700);
    QCOMPARE(f.rig.tickUntil(1, 1).size(), 1);
    QTEST(f.m().statusModel().status(2), "status");
    QCOMPARE(f.rig.tickUntil(1, 30).size(), 0);
    QTEST(f.m().statusModel().status(2), "status");
    QCOMPARE(f.rig.tickUntil(1, 200000).size(), 1);
    QVERIFY2(f.m().statusModel().status(2).startsWith(QStringLiteral("Last Refresh: ")), qPrintable(f.m().statusModel().status(2)));
    QVERIFY(!f.rig.refresh->nextTry().isValid());
}

void RefreshCycleTest::requestDuringTheWait_data()
{
    QTest::addColumn<bool>("rKey");
    QTest::addColumn<int>("counter"); // what the request sets, when it is no R key
    // Both set the counter to the count minus 1.
    QTest::newRow("zone pick or the long tag's Refresh") << false << 699;
    QTest::newRow("R key") << true << 0;
}

// A request of the user's is not held up by the wait after a failure.
void RefreshCycleTest::requestDuringTheWait()
{
    QFETCH(bool, rKey);
    QFETCH(int, counter);
    ScriptedFixture f;
    f.transfer.script = QStringList{QStringLiteral("refused")};
    f.rig.refresh->setCounter(700);
    QCOMPARE(f.rig.tickUntil(1, 1).size(), 1);
    QCOMPARE(f.rig.tickUntil(1, 20).size(), 0); // waiting
    if (rKey) {
        QVERIFY(RefreshWait::refresh(*f.rig.refresh));
    } else {
        f.rig.refresh->setCounter(counter);
        QCOMPARE(f.rig.tickUntil(1, 2), QList<int>{2});
    }
    QCOMPARE(f.pageRequests(), 2);
    QVERIFY(f.m().statusModel().status(2).startsWith(QStringLiteral("Last Refresh: ")));
}

void RefreshCycleTest::busyControlKeepsOldRows()
{
    Fixture f(true);
    f.m().eventTable().setEventColumns(EventTable::ListLayout);
    f.m().eventTable().addRow({QStringLiteral("3.1"), QStringLiteral("old")});
    f.m().latestEvent().setLine(QStringLiteral("3.1"), QStringLiteral("old"), QString(), QString());
    f.tm->fakeInet.busyAnswers = -1;
    QVERIFY(RefreshWait::refresh(*f.refresh));
    QVERIFY(f.tm->fakeInet.requests.isEmpty());
    QCOMPARE(f.m().eventTable().rows(), 1);
    QCOMPARE(f.recorder().calls, (QStringList{"appendHistory", "updateHistoryList"}));
    QCOMPARE(f.m().statusModel().status(2), QStringLiteral("Last Refresh: 14:23:05"));
    QCOMPARE(f.m().statusModel().caption(), QStringLiteral("3.1 - Tremorlight - Last Events"));
    QVERIFY(!f.refresh->busy());
    // Asked for with auto refresh off: the timer stays off.
    QVERIFY(!f.refresh->timerActive());
}

void RefreshCycleTest::refreshWhileAutoRefreshOff()
{
    Fixture f;
    f.m().statusModel().setStatus(3, QStringLiteral("Auto Refresh Off"));
    QVERIFY(!f.refresh->timerActive());
    QVERIFY(RefreshWait::refresh(*f.refresh));
    QCOMPARE(f.server.targets().count(kLosAngeles), 1);
    // One refresh; the switch alone starts the timer, so the status stays true.
    QVERIFY(!f.refresh->timerActive());
    QVERIFY(!f.refresh->autoRefresh());
    QCOMPARE(f.m().statusModel().status(3), QStringLiteral("Auto Refresh Off"));
    // With auto refresh on, a refresh leaves the timer running; switched off during one, it stays off.
    f.refresh->startTimer();
    QVERIFY(RefreshWait::refresh(*f.refresh));
    QVERIFY(f.refresh->timerActive());
    f.refresh->refreshNow();
    QVERIFY(f.refresh->busy());
    f.refresh->stopTimer();
    QVERIFY(RefreshWait::ended(*f.refresh));
    QVERIFY(!f.refresh->timerActive());
}

void RefreshCycleTest::registration_data()
{
    QTest::addColumn<int>("busyAnswers");
    QTest::addColumn<bool>("addFails");
    QTest::addColumn<QList<QStringList>>("requests");
    QTest::addColumn<int>("runCount");
    const QString online = kControl + QStringLiteral("cmd=setonline&macid=123456&AppVersion=328");
    const QString add = kControl + QStringLiteral("cmd=add&macid=123456");
    const QString page = QString::fromLatin1(kLosAngeles);
    // -1: the loopback server answers, and its request log is what is compared.
    QTest::newRow("idle control: registered with the first refresh")
        << -1 << false << QList<QStringList>{{online, add, page}, {online, page}} << -1;
    // 22 busy answers for the on-line report's wait, 22 for the registration's.
    QTest::newRow("busy control: nothing downloaded, registered next time")
        << 44 << false << QList<QStringList>{{}, {online, add, page}, {online, page}} << -1;
    // The zone's page still comes in; the registration is tried again.
    QTest::newRow("vendor server fails: page downloaded, registration retried")
        << -1 << true << QList<QStringList>{{online, page}, {online, page}} << 10;
}

void RefreshCycleTest::registration()
{
    QFETCH(int, busyAnswers);
    QFETCH(bool, addFails);
    QFETCH(QList<QStringList>, requests);
    QFETCH(int, runCount);
    const bool onServer = busyAnswers < 0;
    Fixture f(!onServer);
    if (addFails)
        f.vendor->registrationBase = QStringLiteral("http://"); // fails before any connection
    f.tm->fakeInet.failUnknown = false;
    f.tm->fakeInet.busyAnswers = qMax(0, busyAnswers);
    f.m().identity().setRunCount(10);
    const QString base = f.server.base();
    for (const QStringList &expected : requests) {
        f.tm->fakeInet.requests.clear();
        f.server.clearTargets();
        QVERIFY(RefreshWait::refresh(*f.refresh));
        QStringList seen = f.targets();
        for (const QString &r : f.tm->fakeInet.requests)
            seen << r.mid(base.size());
        QCOMPARE(seen, expected);
        QCOMPARE(f.m().eventTable().rows(), onServer ? 2 : 0);
    }
    QCOMPARE(f.m().identity().runCount(), runCount);
}

void RefreshCycleTest::interval()
{
    Fixture f(true);
    QCOMPARE(f.refresh->interval(), 700);
    // The stored count reaches the box after the main window has loaded: the ticks stay 700 ms apart.
    f.m().store().storeSetting(QStringLiteral("Refresh"), QStringLiteral("65"));
    f.m().loadSettings();
    QCOMPARE(f.m().settings().text(LiveSettings::Refresh), QStringLiteral("65"));
    QCOMPARE(f.refresh->interval(), 700);
    f.refresh->setInterval(0);
    QCOMPARE(f.refresh->interval(), 1);
    f.refresh->setInterval(70000);
    QCOMPARE(f.refresh->interval(), 65535);
}

QTEST_GUILESS_MAIN(RefreshCycleTest)
#include "tst_refreshcycle.moc"
