// A click on a row of the region table reads that event's page once: the Last Events window's look-ups go
// through the program's own bridge, link service and download control to a loopback server that counts
// the requests.
#include "HttpTestServer.h"
#include "TestModule.h"

#include "app/LookupBridge.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkOpener.h"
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
    Module1 &m = t.m();
    LinkOpener links(m);
    m.links = &links;
    LookupBridge lookups(m);
    MainWindow window(m, *t.alert, nullptr, &lookups);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    m.settings().set(LiveSettings::Area, QString::fromUtf8(Zones::at(14).text));
    EventTable &table = m.eventTable();
    table.SetEventColumns(EventTable::RegionLayout);
    for (int i = 0; i < 3; ++i) {
        const QByteArray path = "/quakes/ak" + QByteArray::number(i) + ".html";
        server.route(path, HttpTestServer::Reply{200, kEventPage});
        table.addRow({QStringLiteral("2.5 Ml"), QStringLiteral("2007/07/18 12:00:00"), QStringLiteral("Somewhere"),
                      server.base() + QString::fromLatin1(path)});
    }
    auto *view = window.findChild<QTableView *>(QStringLiteral("ListView1"));
    QVERIFY(view);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    for (int k = 0; k < clicks; ++k)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);

    const QByteArray path = "/quakes/ak" + QByteArray::number(row) + ".html";
    QCOMPARE(server.targets(), QList<QByteArray>(clicks, path));
    QCOMPARE(table.cell(row, 4), QStringLiteral("61.234"));
    QCOMPARE(m.statusModel().status(1), QStringLiteral("Depth: ") + table.cell(row, 6));
    m.links = nullptr;
}

QTEST_MAIN(TstEventPageClick)
#include "tst_eventpageclick.moc"
