#include "RefreshWait.h"
#include "FakeLinkService.h"
#include "FakeWindowHub.h"
#include "RefreshFixture.h"
#include "ScriptedServer.h"
#include "WindowServices.h"

#include "core/feeds/EventTable.h"
#include "platform/NetworkTransfer.h"
#include "gui/compact/LongTag.h"
#include "gui/main/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace RefreshFixture;

namespace {

// Where the first refresh is when the second request comes.
enum class Moment { OnlineReport, PageDownload, Scan };
// What asks for the second refresh.
enum class Request { RKey, LongTagRefreshAndTicks, AutoRefreshSwitchedOn };

const QByteArray kThreeRows = "4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|Los Angeles\n"
                              "2.1|2007/07/18|13:00:00|34.0|-118.0|5.0|Malibu\n"
                              "1.7|2007/07/18|12:00:00|34.2|-117.9|3.0|Pomona\n";

// A refresh on a loopback server that holds back one answer until the test has made its second request.
struct NestingFixture
{
    NestingFixture()
    {
        if (!server.start())
            qFatal("no loopback server");
        rig = std::make_unique<RefreshRig>(server.base(), &network);
        m().settings().set(LiveSettings::Alert, QStringLiteral("4"));
        m().settings().set(LiveSettings::Refresh, QStringLiteral("700"));
        m().settings().setTicked(LiveSettings::WorldSnapshot, false);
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
    NetworkTransfer network{5000};
    std::unique_ptr<RefreshRig> rig;
};

} // namespace

class RefreshNestingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void secondRequestDuringARefresh_data();
    void secondRequestDuringARefresh();
    void quitDuringThePageDownload();
};

void RefreshNestingTest::secondRequestDuringARefresh_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("request");
    const auto row = [](const char *name, Moment moment, Request request) {
        QTest::newRow(name) << int(moment) << int(request);
    };
    row("R key during the page download", Moment::PageDownload, Request::RKey);
    row("R key during the on-line report", Moment::OnlineReport, Request::RKey);
    // The alert's shake lets key presses through while the first rows are being added.
    row("R key during the scan", Moment::Scan, Request::RKey);
    row("long tag Refresh during the on-line report", Moment::OnlineReport, Request::LongTagRefreshAndTicks);
    row("auto refresh switched on during the page download", Moment::PageDownload, Request::AutoRefreshSwitchedOn);
}

// One refresh is running when a second is asked for: the table ends with exactly the page's rows, and the page,
// the on-line report and the history are each done once.
void RefreshNestingTest::secondRequestDuringARefresh()
{
    QFETCH(int, moment);
    QFETCH(int, request);
    NestingFixture f;
    FakeLinkService links;
    MainWindow main(WindowServices::mainWindow(f.m(), *f.rig->refresh, links, *f.rig->vendor, f.rig->recorder),
                    *f.rig->alert);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    FakeWindowHub hub;
    LongTag tag(WindowServices::compact(f.m(), *f.rig->refresh, links), hub);

    bool asked = false;
    const std::function<void()> secondRequest = [&] {
        asked = true;
        switch (Request(request)) {
        case Request::RKey:
            QTest::keyClick(&main, Qt::Key_R);
            break;
        case Request::LongTagRefreshAndTicks:
            // The tag only sets the counter; the ticks that follow carry the request out.
            tag.findChild<QAction *>(QStringLiteral("mnuRefresh"))->trigger();
            for (int i = 0; i < 3; ++i)
                f.rig->refresh->tick();
            break;
        case Request::AutoRefreshSwitchedOn:
            main.findChild<QAction *>(QStringLiteral("autoRefreshAction"))->trigger();
            break;
        }
    };
    const QByteArray held = Moment(moment) == Moment::OnlineReport ? QByteArray("cmd=setonline")
                                                                     : kLosAngeles;
    f.server.setResponder([&](QTcpSocket *socket, const QByteArray &target) {
        const QByteArray body = target.contains(kLosAngeles) ? kThreeRows : QByteArray("ok");
        if (Moment(moment) == Moment::Scan || !target.contains(held) || asked) {
            ScriptedServer::reply(socket, 200, body);
            return;
        }
        // Held back: the second request comes while this download waits, and then the answer.
        QTimer::singleShot(0, socket, [&, socket, body] {
            secondRequest();
            ScriptedServer::reply(socket, 200, body);
        });
    });
    if (Moment(moment) == Moment::Scan)
        connect(f.rig->alert.get(), &QuakeAlert::alertRaised, this, [&] {
            if (!asked)
                secondRequest();
        });

    QVERIFY(RefreshWait::refresh(*f.rig->refresh));
    QVERIFY(asked);
    QCOMPARE(f.m().eventTable().rows(), 3);
    QCOMPARE(f.requestsFor(kLosAngeles), 1);
    QCOMPARE(f.requestsFor("cmd=setonline"), 1);
    QCOMPARE(f.rig->recorder.calls.count(QStringLiteral("appendHistory")), 1);
    QVERIFY(!f.rig->refresh->busy());
}

// The program quits while the page is half in: nothing of it reaches the table or the history.
void RefreshNestingTest::quitDuringThePageDownload()
{
    NestingFixture f;
    f.m().programExit().setExitFunction([] { QCoreApplication::quit(); });
    bool quit = false;
    f.server.setResponder([&](QTcpSocket *socket, const QByteArray &target) {
        if (!target.contains(kLosAngeles)) {
            ScriptedServer::reply(socket, 200, "ok");
            return;
        }
        // Two rows and a half, then silence.
        socket->write(ScriptedServer::answer(200, kThreeRows.left(kThreeRows.size() - 10), QByteArray(),
                                             kThreeRows.size()));
        for (QNetworkReply *reply : f.network.findChildren<QNetworkReply *>())
            if (!reply->isFinished())
                connect(reply, &QNetworkReply::readyRead, this, [&] {
                    quit = true;
                    f.m().programExit().quitProgram();
                });
    });
    // The refresh runs inside the application's loop, as in the program, and the quit ends that loop.
    QTimer::singleShot(0, this, [&] { f.rig->refresh->refreshNow(); });
    QTimer::singleShot(10000, this, [] { QCoreApplication::exit(1); }); // the test's own limit
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(quit);
    QCOMPARE(f.m().eventTable().rows(), 0);
    QCOMPARE(f.rig->recorder.calls, QStringList());
    QVERIFY(!f.m().statusModel().status(2).startsWith(QStringLiteral("Last Refresh")));
}

QTEST_MAIN(RefreshNestingTest)
#include "tst_refreshnesting.moc"
