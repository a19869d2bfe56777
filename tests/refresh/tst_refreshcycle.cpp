/*
 * Drives the refresh cycle by timer ticks and direct calls, and checks when it refreshes, what it
 * requests in which order, and what remains after success, failure or a busy control. Fixture
 * joins a Module1 to a loopback server or a fake transfer, and one Recorder takes the place of the
 * stores, the graph and the snapshot. A downloaded page goes through scanTestPage to the event
 * table and the latest-event sink. Tests set settings and counters first, then tick or refresh,
 * then read the request log, the recorded calls and the module's state.
 */
#include "TestModule.h"
#include "HttpTestServer.h"

#include "alerts/LatestEvent.h"
#include "alerts/LatestEventLine.h"
#include "alerts/QuakeAlert.h"
#include "feeds/EventFields.h"
#include "feeds/EventTable.h"
#include "feeds/PageFetch.h"
#include "feeds/RefreshCycle.h"
#include "feeds/ScanContext.h"
#include "graph/GraphService.h"
#include "online/SnapshotService.h"
#include "online/VendorService.h"
#include "platform/NetworkTransfer.h"
#include "stores/EventLogService.h"
#include "stores/HistoryService.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QByteArray kLosAngeles = "/recenteqs/Maps/Los_Angeles.html";
// Begins with a slash because the base addresses it is appended to end without one.
const QString kControl = QStringLiteral("/cgi-bin/tremorlight/control.pl?");

// The vendor calls as the refresh cycle makes them, sent to a base address of the test's choosing.
class FakeVendor : public VendorService
{
public:
    FakeVendor(Module1 &module, const QString &base) : m(module), m_base(base) {}
    // Sends nothing when the wait for a free control gives up. The result of the download is
    // dropped, so the refresh cannot tell a failed report from a good one.
    void ReportOnline() override
    {
        if (PageFetch::WaitForTransfer(m.inet()))
            m.inet().OpenURL(m_base + kControl + QStringLiteral("cmd=setonline&macid=") + m.MachineId
                             + QStringLiteral("&AppVersion=328"));
    }
    // Only builds the address; the download is left to the cycle. Pointing registrationBase
    // elsewhere therefore makes this one request fail while the report and the page still work.
    // Null means the same server.
    QString RegistrationAddress() const override
    {
        return (registrationBase.isNull() ? m_base : registrationBase) + kControl + QStringLiteral("cmd=add&macid=")
               + m.MachineId;
    }
    // Where the registration goes, when not to the same server.
    QString registrationBase;
    QStringList QueryUsersOnline() override { return {}; }

private:
    Module1 &m;
    QString m_base;
};

// Records what the refresh asked of the stores, the graph and the snapshot.
struct Recorder : HistoryService, EventLogService, GraphService, SnapshotService
{
    bool AppendHistory() override
    {
        calls << QStringLiteral("AppendHistory");
        return historyWorks;
    }
    void UpdateHistoryList() override { calls << QStringLiteral("UpdateHistoryList"); }
    void AppendEventLog() override { calls << QStringLiteral("AppendEventLog"); }
    void UpdateShowLogLink() override { calls << QStringLiteral("UpdateShowLogLink"); }
    void DrawLocalGraph(int mode) override { calls << QStringLiteral("DrawLocalGraph %1").arg(mode); }
    void RefreshWorldSnapshot() override { calls << QStringLiteral("RefreshWorldSnapshot"); }

    // One list for all four services, so a test can compare the order of calls across them.
    QStringList calls;
    bool historyWorks = true;
};

// A page format of the tests' own: one event per line, fields 1..7 separated by "|"; a line "BROKEN" stops the
// scan as a malformed page would. Rows go to the table and the sink as the real scanners send them.
bool scanTestPage(Zones::Format, QStringView page, ScanContext &context)
{
    context.table->SetEventColumns(EventTable::ListLayout);
    // Skipping empty parts keeps the newline at the end of a page from becoming a row. An empty
    // page gives no lines and would return true here, so the "empty page" case needs the cycle
    // itself to treat it as a failure.
    const QStringList lines = page.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line == QLatin1String("BROKEN"))
            return false;
        EventFields fields;
        const QStringList parts = line.split(QLatin1Char('|'));
        // Fields count from 1 and the parts from 0: in the first line of kPage "4.0" becomes field
        // 1 and "Los Angeles" field 7.
        for (int i = 0; i < parts.size(); ++i)
            fields.set(i + 1, parts[i]);
        context.table->addStandardRow(fields);
        if (context.sink) {
            // Pages list the newest event first, so only the row that makes the count 1 is the
            // latest event. This needs a table that is empty when the scan begins. The strongest
            // event may be in any row, so each one is offered.
            if (context.table->rows() == 1)
                context.sink->ShowLatestEvent(fields);
            context.sink->UpdateStrongestEvent(fields);
        }
    }
    return true;
}

// The program's start is 2007/07/18 14:23:05 (the fake clock); this page's newest event is a minute later.
const QByteArray kPage = "4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|Los Angeles\n"
                         "2.1|2007/07/18|13:00:00|34.0|-118.0|5.0|Malibu\n";

// One Module1 whose servers all are the loopback test server, with a refresh cycle and its services.
struct Fixture
{
    explicit Fixture(bool useFakeTransfer = false)
    {
        server.route(kLosAngeles, {200, kPage});
        // Answers the vendor calls, which have no route of their own; the zone's page keeps its
        // route.
        server.setHandler([](const QByteArray &, const QByteArray &) { return HttpTestServer::Reply{200, "ok"}; });
        // QVERIFY would only leave the constructor and let the test run on with a half-built
        // fixture, so a missing server ends the program.
        if (!server.start())
            qFatal("no loopback server");
        ServerConfig servers;
        // Every server key gets the loopback base, whichever of them the chosen area uses.
        for (const char *key : {"pasadena", "usgs_wr", "pnsn", "aeic", "utah", "ceri", "lcsn", "neic", "prsn",
                                "vendor"})
            servers.setBase(QLatin1String(key), server.base());
        // With a null transfer the module uses the fake one in TestModule, which tests reach as
        // tm->fakeInet.
        tm = std::make_unique<TestModule>(useFakeTransfer ? nullptr : &network, servers);
        Module1 &m = tm->m();
        m.MachineId = QStringLiteral("123456");
        // Three runs bring no registration request, so the other tests see just the report and the
        // page; registration() sets 10 to get one.
        m.RunCount = 3;
        m.settings().set(LiveSettings::Area, QStringLiteral("Los Angeles"));
        m.history = &recorder;
        m.eventLog = &recorder;
        m.graph = &recorder;
        m.snapshot = &recorder;
        vendor = std::make_unique<FakeVendor>(m, server.base());
        m.vendor = vendor.get();
        alert = std::make_unique<QuakeAlert>(m);
        // The sink takes the alert's pointer, so the alert is made first. The C locale keeps the
        // decimal point the same on every machine.
        sink = std::make_unique<LatestEvent>(m, alert.get(), QLocale::c());
        m.eventSink = sink.get();
        refresh = std::make_unique<RefreshCycle>(m);
        refresh->setScanner(&scanTestPage);
        m.refresh = refresh.get();
        // Taken from the clock before any test moves it, so the page's event at 14:24:05 is later
        // than the start at 14:23:05 and counts as new.
        m.AlertReferenceTime = QuakeAlert::referenceTimeFor(tm->clock.time);
    }
    Module1 &m() { return tm->m(); }
    QString pageUrl() const { return server.base() + QString::fromLatin1(kLosAngeles); }
    QStringList targets() const
    {
        QStringList list;
        for (const QByteArray &t : server.targets())
            list << QString::fromLatin1(t);
        return list;
    }
    // Ticks until n refreshes have started (or the limit), returning the tick numbers (from 1) at which they did.
    QList<int> tickUntil(int refreshes, int limit)
    {
        QList<int> at;
        QObject::connect(&m(), &Module1::busyChanged, [&](bool busy) {
            if (busy)
                at << currentTick;
        });
        // Stops right after the tick that started the last wanted refresh, so the number of ticks
        // made is also the last number in the list. A shorter list means the limit was reached.
        for (currentTick = 1; currentTick <= limit && at.size() < refreshes; ++currentTick)
            refresh->Timer1Tick();
        return at;
    }

    // Members are destroyed from the last to the first: the cycle, sink, alert and vendor go
    // before the module they refer to, and the module before the recorder, transfer and server it
    // points to.
    HttpTestServer server;
    NetworkTransfer network{5000};
    Recorder recorder;
    std::unique_ptr<TestModule> tm;
    std::unique_ptr<FakeVendor> vendor;
    std::unique_ptr<QuakeAlert> alert;
    std::unique_ptr<LatestEvent> sink;
    std::unique_ptr<RefreshCycle> refresh;
    int currentTick = 0;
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
    // The count is tested only at multiples of 10, so the period is the count rounded up: 5 gives
    // 10, 65 gives 70, and 700 stays 700.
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
    // A failed compare leaves the function, which keeps the indexes below within the list.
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
    const QStringList one{QStringLiteral("RefreshWorldSnapshot")};
    QTest::newRow("not a multiple of 10 only counts") << 3 << false << "5" << true << false << 4 << none;
    // The counter stays on its multiple of 10, so each following tick tries again until the cycle
    // is free; counting on would put the refresh off by ten ticks.
    QTest::newRow("busy leaves the counter") << 10 << true << "5" << true << false << 10 << none;
    QTest::newRow("below the count counts") << 10 << false << "700" << true << false << 11 << none;
    // The refresh sets the counter to 0 and the same tick then adds one, hence 1.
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
    // The fake transfer logs each request, so an empty log shows that no refresh began.
    Fixture f(true);
    f.tm->fakeInet.pages.insert(f.pageUrl(), QString::fromLatin1(kPage));
    f.m().settings().set(LiveSettings::Refresh, count);
    f.m().settings().setTicked(LiveSettings::WorldSnapshot, snapshotTicked);
    f.m().RefreshCounter = counter;
    f.m().RefreshBusy = busy;
    f.refresh->Timer1Tick();
    QCOMPARE(!f.tm->fakeInet.requests.isEmpty(), refreshes);
    QCOMPARE(f.m().RefreshCounter, counterAfter);
    // A refresh also records history calls, so only the snapshot entries are compared.
    QCOMPARE(f.recorder.calls.filter(QStringLiteral("RefreshWorldSnapshot")), snapshots);
}

void RefreshCycleTest::zonePickRefreshesTwoTicksLater()
{
    Fixture f;
    QSignalSpy marks(f.refresh.get(), &RefreshCycle::heartbeatChanged);
    // The first tick finds 699, no multiple of 10, and counts to 700; the second finds the count
    // reached and refreshes.
    f.m().RefreshCounter = 699; // what a zone pick sets with the count 700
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
    QSignalSpy alerts(f.alert.get(), &QuakeAlert::alertRaised);
    QSignalSpy busy(&f.m(), &Module1::busyChanged);
    f.m().settings().set(LiveSettings::Alert, QStringLiteral("4"));
    // Two minutes past the start, which is the 14:25:05 expected in the status below.
    f.tm->clock.time = f.tm->clock.time.addSecs(120);
    f.refresh->RefreshEvents(3);

    // The on-line report goes out before the page is requested.
    QCOMPARE(f.targets(), (QStringList{kControl + QStringLiteral("cmd=setonline&macid=123456&AppVersion=328"),
                                       QString::fromLatin1(kLosAngeles)}));
    QCOMPARE(f.m().eventTable().rows(), 2);
    QCOMPARE(f.m().caption(), QStringLiteral("4.0 - Tremorlight - Last Events"));
    QCOMPARE(f.m().status(2), QStringLiteral("Last Refresh: 14:25:05"));
    QCOMPARE(f.m().FeedUrl, f.server.base() + QLatin1Char('/'));
    QCOMPARE(f.m().AlertThreshold, 4.0f);
    // The threshold includes its own value: 4.0 raises the alert at a setting of 4, while the 2.1
    // event raises none.
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0][0].toString(), QStringLiteral("4.0"));
    QCOMPARE(f.m().store().ReadSetting(QStringLiteral("LastBig")), QStringLiteral("4.0"));
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy[0][0].toBool(), true);
    QCOMPARE(busy[1][0].toBool(), false);
    QVERIFY(!f.m().RefreshBusy);
    // Called directly, the refresh leaves 0; through Timer1Tick it would be 1, as the tick still
    // counts.
    QCOMPARE(f.m().RefreshCounter, 0);
    QVERIFY(f.refresh->timerActive());
}

void RefreshCycleTest::laterSteps_data()
{
    QTest::addColumn<bool>("logTicked");
    QTest::addColumn<bool>("graphOpen");
    QTest::addColumn<QStringList>("calls");
    const QStringList history{QStringLiteral("AppendHistory"), QStringLiteral("UpdateHistoryList")};
    const QStringList log{QStringLiteral("AppendEventLog"), QStringLiteral("UpdateShowLogLink")};
    const QStringList graph{QStringLiteral("DrawLocalGraph 1")};
    // The history steps come in each case; the log and the graph are added after them, in that
    // order.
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
    f.m().LocalGraphOpen = graphOpen;
    f.refresh->RefreshEvents(3);
    // Compares the whole list, so an extra call or a changed order fails too.
    QCOMPARE(f.recorder.calls, calls);
}

void RefreshCycleTest::failures_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("historyWorks");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("calls");
    const QStringList none;
    QTest::newRow("empty page") << QByteArray() << true << 0 << none;
    QTest::newRow("scanner stops at once") << QByteArray("BROKEN\n") << true << 0 << none;
    // Rows sent before the scanner stopped stay in the table, yet history, log, caption and status
    // are left as they were.
    QTest::newRow("scanner stops, rows stay") << QByteArray(kPage + "BROKEN\n") << true << 2 << none;
}

void RefreshCycleTest::failures()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, historyWorks);
    QFETCH(int, rows);
    QFETCH(QStringList, calls);
    Fixture f;
    f.server.route(kLosAngeles, {200, page});
    f.recorder.historyWorks = historyWorks;
    f.m().settings().setTicked(LiveSettings::EnableLog, true);
    // The expected call lists are empty, so a snapshot made by the tick would spoil the compare.
    f.m().settings().setTicked(LiveSettings::WorldSnapshot, false);
    f.m().setCaption(QStringLiteral("before"));
    f.m().setStatus(2, QStringLiteral("before"));
    // 700 is a multiple of 10 and equals the count, so the very first tick refreshes.
    f.m().RefreshCounter = 700;

    QList<int> at = f.tickUntil(1, 1);
    QCOMPARE(at.size(), 1);
    QCOMPARE(f.m().eventTable().rows(), rows);
    QCOMPARE(f.recorder.calls, calls);
    QCOMPARE(f.m().caption(), QStringLiteral("before"));
    QCOMPARE(f.m().status(2), QStringLiteral("before"));
    QVERIFY(!f.m().RefreshBusy);
    QVERIFY(f.refresh->timerActive());
    // The counter is set to the count, so the next tick on a multiple of 10 tries again.
    QCOMPARE(f.m().RefreshCounter, 701);
    // Forgets the first attempt, so the count at the end covers the second one alone.
    f.server.clearTargets();
    at = f.tickUntil(1, 20);
    // Nine ticks take the counter from 701 to 710, and the tenth finds a multiple of 10 past the
    // count.
    QCOMPARE(at, QList<int>{10});
    QCOMPARE(f.server.targets().count(kLosAngeles), 1);
}

void RefreshCycleTest::busyControlKeepsOldRows()
{
    Fixture f(true);
    f.m().eventTable().SetEventColumns(EventTable::ListLayout);
    f.m().eventTable().addRow({QStringLiteral("3.1"), QStringLiteral("old")});
    // The caption expected below takes its 3.1 from this line, as no new event comes in.
    f.m().latestEvent().setLine(QStringLiteral("3.1"), QStringLiteral("old"), QString(), QString());
    // With -1 the fake control stays busy for good, so each wait gives up and nothing is
    // requested.
    f.tm->fakeInet.busyAnswers = -1;
    f.refresh->RefreshEvents(3);
    QVERIFY(f.tm->fakeInet.requests.isEmpty());
    QCOMPARE(f.m().eventTable().rows(), 1);
    // Unlike an empty or broken page, a busy control does not end the refresh: the later steps run
    // on the old rows, and the time and caption are still set.
    QCOMPARE(f.recorder.calls, (QStringList{"AppendHistory", "UpdateHistoryList"}));
    QCOMPARE(f.m().status(2), QStringLiteral("Last Refresh: 14:23:05"));
    QCOMPARE(f.m().caption(), QStringLiteral("3.1 - Tremorlight - Last Events"));
    QVERIFY(!f.m().RefreshBusy);
    QVERIFY(f.refresh->timerActive());
}

void RefreshCycleTest::refreshWhileAutoRefreshOff()
{
    Fixture f;
    f.m().setStatus(3, QStringLiteral("Auto Refresh Off"));
    QVERIFY(!f.refresh->timerActive());
    f.refresh->RefreshEvents(3);
    QCOMPARE(f.server.targets().count(kLosAngeles), 1);
    // A refresh started by hand leaves the timer running whatever status 3 says, and does not
    // touch that text.
    QVERIFY(f.refresh->timerActive());
    QCOMPARE(f.m().status(3), QStringLiteral("Auto Refresh Off"));
}

void RefreshCycleTest::registration_data()
{
    QTest::addColumn<int>("busyAnswers");
    QTest::addColumn<bool>("addFails");
    // Each inner list holds the requests expected of one refresh, in order; the number of lists is
    // the number of refreshes made.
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
    // Lets addresses without a stored page succeed, so the registration can go through on the fake
    // transfer.
    f.tm->fakeInet.failUnknown = false;
    // The table's -1 only picks the loopback server. Passed on to the fake it would mean busy for
    // good, so it becomes 0.
    f.tm->fakeInet.busyAnswers = qMax(0, busyAnswers);
    f.m().RunCount = 10;
    const QString base = f.server.base();
    for (const QStringList &expected : requests) {
        f.tm->fakeInet.requests.clear();
        f.server.clearTargets();
        f.refresh->RefreshEvents(3);
        // Just one of the two logs fills in a given case, so joining them gives that case's
        // requests. The fake logs full addresses, and cutting off the base leaves the path that
        // the server logs.
        QStringList seen = f.targets();
        for (const QString &r : f.tm->fakeInet.requests)
            seen << r.mid(base.size());
        QCOMPARE(seen, expected);
        // No page was stored in the fake transfer, so its cases end without rows.
        QCOMPARE(f.m().eventTable().rows(), onServer ? 2 : 0);
    }
    // A registration that went through leaves -1, which keeps later refreshes from sending it
    // again; a failed one leaves the 10, so the next refresh retries.
    QCOMPARE(f.m().RunCount, runCount);
}

void RefreshCycleTest::interval()
{
    Fixture f(true);
    // Milliseconds between ticks, not the refresh count. A count of 65 means a refresh every 70
    // ticks, which at 700 ms is 49 seconds.
    QCOMPARE(f.refresh->interval(), 700);
    // The stored count reaches the box after the main window has loaded: the ticks stay 700 ms apart.
    f.m().store().StoreSetting(QStringLiteral("Refresh"), QStringLiteral("65"));
    f.m().LoadSettings();
    QCOMPARE(f.m().settings().text(LiveSettings::Refresh), QStringLiteral("65"));
    QCOMPARE(f.refresh->interval(), 700);
    // Values outside 1 to 65535 are moved to the nearer end: 0 becomes 1 and 70000 becomes 65535.
    f.refresh->setInterval(0);
    QCOMPARE(f.refresh->interval(), 1);
    f.refresh->setInterval(70000);
    QCOMPARE(f.refresh->interval(), 65535);
}

QTEST_GUILESS_MAIN(RefreshCycleTest)
#include "tst_refreshcycle.moc"
