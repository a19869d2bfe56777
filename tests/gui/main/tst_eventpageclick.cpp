// A click on a row of the region table reads that event's page once: the Last Events window's look-ups go
// through the program's own bridge, link service and download control to a loopback server that counts
// the requests.
#include "ServiceRecorder.h"
#include "FakeVendor.h"
#include "HttpTestServer.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "app/LookupBridge.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkOpener.h"
#include "core/online/VendorProtocol.h"
#include "platform/NetworkTransfer.h"
#include "gui/main/MainWindow.h"

#include <QTableView>
#include <QTest>

namespace {

const QByteArray kEventPage = "<tr><td>Latitude:</td> <td>61.234</td></tr>"
                              "<tr><td>Longitude:</td> <td>-150.5</td></tr>"
                              "<tr><td>Depth:</td> <td>33.1 km</td></tr>";

} // namespace

class TstEventPageClick : public QObject
{
    Q_OBJECT
private slots:
    void oneRequestPerClick_data();
    void oneRequestPerClick();
    void standardRowsReadNoPage_data();
    void standardRowsReadNoPage();
};

void TstEventPageClick::oneRequestPerClick_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("row");
    QTest::newRow("one click on the first row") << 1 << 0;
    QTest::newRow("one click on a later row") << 1 << 2;
    // Every click reads the page again, also for a row that was filled before.
    QTest::newRow("two clicks on one row") << 2 << 1;
}

void TstEventPageClick::oneRequestPerClick()
{
    QFETCH(int, clicks);
    QFETCH(int, row);

    HttpTestServer server;
    QVERIFY(server.start());
    NetworkTransfer inet(10000);
    TestModule t(&inet);
    ProgramParts &m = t.m();
    LinkOpener links(m.linkServices(t.links));
    VendorProtocol vendor = m.makeVendorProtocol();
    LookupBridge lookups(links, vendor, m.eventTable());
    ServiceRecorder snapshot;
    MainWindow window(WindowServices::mainWindow(m, t.refresh, links, vendor, snapshot), *t.alert, nullptr, &lookups);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    m.settings().set(LiveSettings::Area, QString::fromUtf8(Zones::at(14).text));
    EventTable &table = m.eventTable();
    table.setEventColumns(EventTable::RegionLayout);
    for (int i = 0; i < 3; ++i) {
        const QByteArray path = "/quakes/ak" + QByteArray::number(i) + ".html";
        server.route(path, HttpTestServer::Reply{200, kEventPage});
        table.addRow({QStringLiteral("2.5 Ml"), QStringLiteral("2007/07/18 12:00:00"), QStringLiteral("Somewhere"),
                      server.base() + QString::fromLatin1(path)});
    }
    auto *view = window.findChild<QTableView *>(QStringLiteral("eventView"));
    QVERIFY(view);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    // Each click's status line comes with the event's page.
    for (int k = 0; k < clicks; ++k) {
        m.statusModel().setStatus(1, QString());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(!m.statusModel().status(1).isEmpty(), 10000);
    }

    const QByteArray path = "/quakes/ak" + QByteArray::number(row) + ".html";
    QCOMPARE(server.targets(), QList<QByteArray>(clicks, path));
    QCOMPARE(table.cell(row, 4), QStringLiteral("61.234"));
    QCOMPARE(m.statusModel().status(1), QStringLiteral("Depth: ") + table.cell(row, 6));
}

void TstEventPageClick::standardRowsReadNoPage_data()
{
    QTest::addColumn<bool>("today");
    QTest::addColumn<QString>("zone");
    // In today's mode the Alaska zone's rows are the standard ones: depth and position are in them.
    QTest::newRow("All Alaska, today") << true << QString::fromUtf8(Zones::at(14).text);
    QTest::newRow("Intermountain West, today") << true << QString::fromUtf8(Zones::at(16).text);
    QTest::newRow("Intermountain West, pages") << false << QString::fromUtf8(Zones::at(16).text);
}

void TstEventPageClick::standardRowsReadNoPage()
{
    QFETCH(bool, today);
    QFETCH(QString, zone);

    HttpTestServer server;
    QVERIFY(server.start());
    NetworkTransfer inet(10000);
    TestModule t(&inet, today ? ServerConfig() : TestModule::pagesServers());
    ProgramParts &m = t.m();
    LinkOpener links(m.linkServices(t.links));
    VendorProtocol vendor = m.makeVendorProtocol();
    LookupBridge lookups(links, vendor, m.eventTable());
    ServiceRecorder snapshot;
    MainWindow window(WindowServices::mainWindow(m, t.refresh, links, vendor, snapshot), *t.alert, nullptr, &lookups);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    m.settings().set(LiveSettings::Area, zone);
    EventTable &table = m.eventTable();
    table.setEventColumns(EventTable::ListLayout);
    table.addRow({QStringLiteral("2.5"), QStringLiteral("2017/12/03"), QStringLiteral("15:13:10"),
                  QStringLiteral("61.5"), QStringLiteral("-150.25"), QStringLiteral("33.1"),
                  QStringLiteral("Somewhere"), server.base() + QStringLiteral("/earthquakes/eventpage/ak1")});
    auto *view = window.findChild<QTableView *>(QStringLiteral("eventView"));
    QVERIFY(view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());

    QCOMPARE(server.targets(), QList<QByteArray>{});
    QCOMPARE(m.statusModel().status(1), QStringLiteral("Depth: 33.1"));
    QCOMPARE(m.statusModel().status(2), QStringLiteral("latitude: 61.5    longitude: -150.25"));
    QCOMPARE(table.cell(0, 4), QStringLiteral("-150.25"));
}

QTEST_MAIN(TstEventPageClick)
#include "tst_eventpageclick.moc"
