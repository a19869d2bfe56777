#include "FakeLinkService.h"
#include "RefreshFixture.h"
#include "RefreshWait.h"
#include "ScriptedServer.h"
#include "WindowServices.h"

#include "core/feeds/EventTable.h"
#include "gui/main/MainWindow.h"
#include "platform/NetworkTransfer.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace RefreshFixture;

namespace {

// A refresh on a loopback server; the zone's page is answered as the test says, or held back until it says so.
struct DownloadFixture
{
    explicit DownloadFixture(int timeoutMs = 5000) : network(timeoutMs)
    {
        if (!server.start())
            qFatal("no loopback server");
        rig = std::make_unique<RefreshRig>(server.base(), &network);
        m().settings().set(LiveSettings::Refresh, QStringLiteral("700"));
        m().settings().setTicked(LiveSettings::WorldSnapshot, false);
        server.setResponder([this](QTcpSocket *socket, const QByteArray &target) {
            if (!target.contains(kLosAngeles)) {
                ScriptedServer::reply(socket, 200, "ok");
                return;
            }
            if (page)
                page(socket);
            else
                held = socket;
        });
    }
    ProgramParts &m() { return rig->m(); }
    int requestsFor(const QByteArray &what) const
    {
        int n = 0;
        for (const QByteArray &t : server.targets())
            n += t.contains(what) ? 1 : 0;
        return n;
    }

    ScriptedServer server;
    NetworkTransfer network;
    std::unique_ptr<RefreshRig> rig;
    // How the page is answered; empty: held back in `held`.
    std::function<void(QTcpSocket *)> page;
    QPointer<QTcpSocket> held;
};

bool waitCursor(const QWidget &w)
{
    return w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() == Qt::WaitCursor;
}

} // namespace

// While the refresh waits for its page, the program goes on: the event loop is not held by the download.
class RefreshDuringDownloadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void programRunsWhileThePageDownloads();
    void failedDownloadEndsTheRefresh_data();
    void failedDownloadEndsTheRefresh();
};

void RefreshDuringDownloadTest::programRunsWhileThePageDownloads()
{
    DownloadFixture f;
    FakeLinkService links;
    MainWindow main(WindowServices::mainWindow(f.m(), *f.rig->refresh, links, *f.rig->vendor, f.rig->recorder),
                    *f.rig->alert);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto *users = main.findChild<QLabel *>(QStringLiteral("usersOnlineLabel"));
    QVERIFY(users);
    QSignalSpy ended(f.rig->refresh.get(), &RefreshCycle::refreshEnded);

    // refreshNow returns at once; the refresh goes on from the answers.
    f.rig->refresh->refreshNow();
    QVERIFY(f.rig->refresh->busy());
    QCOMPARE(ended.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(f.held, 10000);

    // The page is on its way: the busy pointer shows, and timers and keys keep working.
    QVERIFY(waitCursor(main));
    int ticks = 0;
    QTimer other;
    connect(&other, &QTimer::timeout, this, [&] { ++ticks; });
    other.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);
    const bool shown = users->isVisible();
    QTest::keyClick(&main, Qt::Key_U);
    QCOMPARE(users->isVisible(), !shown);

    // A tick, the R key and another refreshNow start nothing and return at once.
    QCOMPARE(f.rig->refresh->counter(), 0);
    f.rig->refresh->tick();
    QCOMPARE(f.rig->refresh->counter(), 0);
    QTest::keyClick(&main, Qt::Key_R);
    f.rig->refresh->refreshNow();
    QVERIFY(f.rig->refresh->busy());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(f.m().eventTable().rows(), 0);

    // The page arrives: the one refresh ends, the pointer goes.
    ScriptedServer::reply(f.held, 200, kPage);
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(f.m().eventTable().rows(), 2);
    QCOMPARE(f.requestsFor(kLosAngeles), 1);
    QCOMPARE(f.requestsFor("cmd=setonline"), 1);
    QCOMPARE(f.rig->recorder.calls.count(QStringLiteral("appendHistory")), 1);
    QVERIFY(!f.rig->refresh->busy());
    QVERIFY(!waitCursor(main));
    QVERIFY(f.m().statusModel().status(2).startsWith(QStringLiteral("Last Refresh: ")));
}

void RefreshDuringDownloadTest::failedDownloadEndsTheRefresh_data()
{
    QTest::addColumn<int>("how"); // 0 no answer past the deadline, 1 connection closed, 2 error status
    QTest::addColumn<QString>("reason");
    QTest::newRow("no answer past the deadline") << 0 << "the server did not answer in time";
    QTest::newRow("connection closed") << 1 << "";
    QTest::newRow("not found") << 2 << "the server answered HTTP 404";
}

// A page that does not come ends the refresh on the failure path, as before: no history, the timer runs, the
// counter armed, the status bar says why, the pointer back.
void RefreshDuringDownloadTest::failedDownloadEndsTheRefresh()
{
    QFETCH(int, how);
    QFETCH(QString, reason);
    DownloadFixture f(600);
    if (how == 1)
        f.page = [](QTcpSocket *socket) { socket->disconnectFromHost(); };
    else if (how == 2)
        f.page = [](QTcpSocket *socket) { ScriptedServer::reply(socket, 404, "<h1>Not Found</h1>"); };
    FakeLinkService links;
    MainWindow main(WindowServices::mainWindow(f.m(), *f.rig->refresh, links, *f.rig->vendor, f.rig->recorder),
                    *f.rig->alert);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(RefreshWait::refresh(*f.rig->refresh));
    // The network library asks once more when a connection closes without a word.
    QCOMPARE(f.requestsFor(kLosAngeles), how == 1 ? 2 : 1);
    QVERIFY(!f.rig->refresh->busy());
    QVERIFY(!waitCursor(main));
    // R with auto refresh off: the timer stays off.
    QVERIFY(!f.rig->refresh->timerActive());
    QCOMPARE(f.rig->refresh->counter(), 700);
    QCOMPARE(f.rig->recorder.calls, QStringList());
    QCOMPARE(f.m().eventTable().rows(), 0);
    const QString status = f.m().statusModel().status(2);
    QVERIFY2(status.startsWith(QStringLiteral("Download failed ")), qPrintable(status));
    QVERIFY2(status.contains(reason), qPrintable(status));
}

QTEST_MAIN(RefreshDuringDownloadTest)
#include "tst_refreshduringdownload.moc"
