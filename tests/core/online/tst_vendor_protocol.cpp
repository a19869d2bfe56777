#include "Await.h"
#include "TestModule.h"
#include "TransferWait.h"
#include "VendorTestServer.h"
#include "core/online/FeltSummary.h"
#include "core/online/VendorProtocol.h"
#include "platform/NetworkTransfer.h"

#include <QtTest>

namespace {

// A module whose downloader talks to the test vendor server.
struct Client
{
    explicit Client(VendorTestServer &server, const QString &machineId = QStringLiteral("4711"))
        : inet(5000),
          test(&inet, servers(server)),
          vendor(test.m().makeVendorProtocol())
    {
        test.m().identity().setMachineId(machineId);
    }
    static ServerConfig servers(VendorTestServer &server)
    {
        ServerConfig s;
        s.setBase(QStringLiteral("vendor"), server.base());
        return s;
    }
    NetworkTransfer inet;
    TestModule test;
    VendorProtocol vendor;
};

QStringList rowsOf(const FeltSummary &list)
{
    QStringList rows;
    for (int r = 0; r < list.rows(); ++r)
        rows << list.cell(r, 0) + QLatin1Char(' ') + list.cell(r, 1) + QLatin1Char(' ') + list.cell(r, 2);
    return rows;
}

const QString kKey = QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45");

} // namespace

class VendorProtocolTest : public QObject
{
    Q_OBJECT
private slots:
    void queries_data();
    void queries();
    void addresses();
    void versionDigits();
    void onlineAndWhoson();
    void usersOnlineReplies_data();
    void usersOnlineReplies();
    void notConfigured();
    void busyControlSkipsTheExchange();
    void reports_data();
    void reports();
    void reportsThroughTheServer();
    void updateCheck_data();
    void updateCheck();
};

void VendorProtocolTest::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    VendorProtocol::Report r{kKey, QStringLiteral("34"), QStringLiteral("1.571429"), QStringLiteral("1"),
                             QStringLiteral("0"), QStringLiteral("91101")};
    const QStringList answers{QStringLiteral("34"), QStringLiteral("91101"), QString(), QStringLiteral("a b&c"),
                              QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                              QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("-1")};
    QTest::newRow("add") << VendorProtocol::addQuery(QStringLiteral("4711")) << "cmd=add&macid=4711";
    QTest::newRow("setonline") << VendorProtocol::setOnlineQuery(QStringLiteral("4711"), QStringLiteral("328"))
                               << "cmd=setonline&macid=4711&AppVersion=328";
    QTest::newRow("whoson") << VendorProtocol::whosonQuery(QStringLiteral("4711"), QStringLiteral("328"))
                            << "cmd=whoson&macid=4711&AppVersion=328";
    QTest::newRow("geta") << VendorProtocol::getaQuery(QStringLiteral("Los Angeles"))
                          << "cmd=geta&map=Los%20Angeles";
    QTest::newRow("geta before any zone") << VendorProtocol::getaQuery(QString()) << "cmd=geta&map=";
    QTest::newRow("puta") << VendorProtocol::putaQuery(QStringLiteral("Los Angeles"), QStringLiteral("328"), r)
                          << "cmd=puta&map=Los%20Angeles&strout=328|4.5-07%3A18%3A2007-12%3A34%3A56-34.12--118.45"
                             "|34|1.571429|1|0|91101";
    r.zip = QStringLiteral("911|01&x=1");
    QTest::newRow("puta with a typed bar in the zip")
        << VendorProtocol::putaQuery(QString(), QStringLiteral("328"), r)
        << "cmd=puta&map=&strout=328|4.5-07%3A18%3A2007-12%3A34%3A56-34.12--118.45|34|1.571429|1|0"
           "|911%7C01%26x%3D1";
    QTest::newRow("putb") << VendorProtocol::putbQuery(QStringLiteral("Seattle Area"), QStringLiteral("328"), answers)
                          << "cmd=putb&map=Seattle%20Area&strout=328||34|91101||a%20b%26c|0|1|0|0|0|0|0|1|2|0|-1";
    QTest::newRow("putc") << VendorProtocol::putcQuery(QStringLiteral("91101"), QStringLiteral("Seattle Area"),
                                                       QStringLiteral("328"), answers)
                          << "cmd=putc&zip=91101&map=Seattle%20Area&strout=328||34|91101||a%20b%26c|0|1|0|0|0|0|0"
                             "|1|2|0|-1";
}

void VendorProtocolTest::queries()
{
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(query, expected);
}

void VendorProtocolTest::addresses()
{
    ServerConfig s;
    s.setBase(QStringLiteral("vendor"), QStringLiteral("https://vendor.example/"));
    QCOMPARE(VendorProtocol::homePage(s), QStringLiteral("https://vendor.example/tremorlight/"));
    QCOMPARE(VendorProtocol::versionFile(s), QStringLiteral("https://vendor.example/tremorlight/version.txt"));
    QCOMPARE(VendorProtocol::controlScript(s, QStringLiteral("cmd=add&macid=1")),
             QStringLiteral("https://vendor.example/cgi-bin/tremorlight/control.pl?cmd=add&macid=1"));
    TestModule test(nullptr, s);
    test.m().identity().setMachineId(QStringLiteral("99"));
    VendorProtocol vendor = test.m().makeVendorProtocol();
    QCOMPARE(vendor.registrationAddress(),
             QStringLiteral("https://vendor.example/cgi-bin/tremorlight/control.pl?cmd=add&macid=99"));
}

void VendorProtocolTest::versionDigits()
{
    QCOMPARE(VendorProtocol::versionDigits(), QStringLiteral("328"));
    QCOMPARE(VendorProtocol::versionDigits(QStringLiteral("3.10.0")), QStringLiteral("3100"));
}

void VendorProtocolTest::onlineAndWhoson()
{
    VendorTestServer server;
    QVERIFY(server.start());
    Client first(server, QStringLiteral("111"));
    Client second(server, QStringLiteral("222"));
    // The registration goes out as the refresh cycle sends it.
    QVERIFY(TransferWait::page(first.inet, first.vendor.registrationAddress()).has_value());
    for (VendorProtocol *vendor : {&first.vendor, &second.vendor, &second.vendor}) {
        Await<bool> reported;
        vendor->reportOnline(reported.signal());
        QVERIFY(reported.wait());
    }
    first.vendor.updateUsersOnline();
    QTRY_COMPARE_WITH_TIMEOUT(first.test.m().statusModel().usersOnline(), QStringLiteral("Users Online: 2/1"), 10000);
    QCOMPARE(server.commandNames(), QStringList({"add", "setonline", "setonline", "setonline", "whoson"}));
    const VendorTestServer::Command online = server.commands().at(1);
    QCOMPARE(online.values.value("macid"), QStringLiteral("111"));
    QCOMPARE(online.values.value("AppVersion"), QStringLiteral("328"));
}

void VendorProtocolTest::usersOnlineReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::newRow("three fields") << "ok|12|345" << QStringList{"ok", "12", "345", ""} << "Users Online: 12/345";
    QTest::newRow("five fields fill four") << "ok|12|345|6|7" << QStringList{"ok", "12", "345", "6"}
                                           << "Users Online: 12/345";
    QTest::newRow("error page") << "<html><body>500 Internal Server Error</body></html>"
                                << QStringList{"0", "", "", ""} << "Users Online: /";
    QTest::newRow("trailing bar") << "ok|12|" << QStringList{"ok", "12", "", ""} << "Users Online: 12/";
    QTest::newRow("empty answer") << "" << QStringList{"", "", "", ""} << "Users Online: /";
}

void VendorProtocolTest::notConfigured()
{
    // The built-in `vendor` names no service: the program says so instead of showing a name that never resolves.
    NetworkTransfer inet(5000);
    TestModule test(&inet, ServerConfig());
    VendorProtocol vendor = test.m().makeVendorProtocol();
    QVERIFY(!VendorProtocol::configured(ServerConfig()));
    QCOMPARE(VendorProtocol::siteText(ServerConfig()), QStringLiteral("not configured"));
    vendor.updateUsersOnline();
    QCOMPARE(test.m().statusModel().usersOnline(), QStringLiteral("Users Online: not configured"));

    VendorTestServer server;
    QVERIFY(server.start());
    const ServerConfig chosen = Client::servers(server);
    QVERIFY(VendorProtocol::configured(chosen));
    QCOMPARE(VendorProtocol::siteText(chosen), server.base());
}

void VendorProtocolTest::usersOnlineReplies()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    VendorTestServer server;
    QVERIFY(server.start());
    server.whosonReply = reply;
    Client client(server);
    Await<QStringList> answer;
    client.vendor.queryUsersOnline(answer.done());
    QCOMPARE(answer.value(), fields);
    client.vendor.updateUsersOnline();
    QTRY_COMPARE_WITH_TIMEOUT(client.test.m().statusModel().usersOnline(), text, 10000);
}

void VendorProtocolTest::busyControlSkipsTheExchange()
{
    TestModule test;
    test.fakeInet.busyAnswers = -1;
    VendorProtocol vendor = test.m().makeVendorProtocol();
    Await<bool> reported;
    vendor.reportOnline(reported.signal());
    QVERIFY(reported.wait());
    Await<QStringList> users;
    vendor.queryUsersOnline(users.done());
    QCOMPARE(users.value(), QStringList(4));
    Await<VendorService::Update> update;
    vendor.checkForUpdate(update.done());
    QVERIFY(update.wait());
    QCOMPARE(update.value(), VendorService::Update::None);
    QVERIFY(test.fakeInet.requests.isEmpty());
}

void VendorProtocolTest::reports_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("rows");
    const QString a = QStringLiteral("328|") + kKey + QStringLiteral("|34|3|0|0|91101\n");
    const QString b = QStringLiteral("328|") + kKey + QStringLiteral("|40|5|1|0|91101\n");
    const QString c = QStringLiteral("328|") + kKey + QStringLiteral("|40|2|1|0|10001\n");
    const QString other = QStringLiteral("328|5.0-01:01:2008-00:00:00-1-2|40|9|0|0|91101\n");
    QTest::newRow("two reports for one zip") << a + b << true << QStringList{"91101 4 2"};
    QTest::newRow("another event skipped") << a + other + b << true << QStringList{"91101 4 2"};
    QTest::newRow("two zip codes") << a + c + b << true << QStringList{"91101 4 2", "10001 2 1"};
    QTest::newRow("last line without line feed") << a + b.chopped(1) << true << QStringList{"91101 3 1"};
    QTest::newRow("too many fields stops unaveraged")
        << a + b + QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13\n") + c << false << QStringList{"91101 8 2"};
}

void VendorProtocolTest::reports()
{
    QFETCH(QString, answer);
    QFETCH(bool, complete);
    QFETCH(QStringList, rows);
    FeltSummary list;
    QCOMPARE(VendorProtocol::readReports(answer, kKey, list), complete);
    QCOMPARE(rowsOf(list), rows);
}

void VendorProtocolTest::reportsThroughTheServer()
{
    VendorTestServer server;
    QVERIFY(server.start());
    server.getaReply.insert(QStringLiteral("Los Angeles"),
                            QStringLiteral("328|%1|34|3|0|0|91101\n328|%1|40|5|1|0|91101\n").arg(kKey));
    Client client(server);
    NetworkTransfer windowInet(5000);
    FeltSummary list;
    const auto load = [&] {
        Await<VendorService::Reports> loaded;
        client.vendor.loadReports(windowInet, kKey, list, loaded.done());
        return loaded.wait() ? loaded.value() : VendorService::Reports(-1);
    };
    QCOMPARE(load(), VendorService::Reports::NoReports);
    QCOMPARE(server.commands().last().target, QByteArray("/cgi-bin/tremorlight/control.pl?cmd=geta&map="));
    client.vendor.setZone(QStringLiteral("Los Angeles"));
    QCOMPARE(load(), VendorService::Reports::Loaded);
    // A second load into the same list counts every report once.
    QCOMPARE(load(), VendorService::Reports::Loaded);
    QCOMPARE(rowsOf(list), QStringList{"91101 4 2"});
    QCOMPARE(server.commands().last().target,
             QByteArray("/cgi-bin/tremorlight/control.pl?cmd=geta&map=Los%20Angeles"));
}

void VendorProtocolTest::updateCheck_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("available");
    QTest::newRow("329 is newer") << "329" << true;
    QTest::newRow("3.3 reads as less than 328") << "3.3" << false;
    QTest::newRow("same version") << "328\n" << false;
    QTest::newRow("error page") << "<html>Not here</html>" << false;
}

void VendorProtocolTest::updateCheck()
{
    QFETCH(QString, version);
    QFETCH(bool, available);
    VendorTestServer server;
    QVERIFY(server.start());
    server.version = version;
    Client client(server);
    Await<VendorService::Update> update;
    client.vendor.checkForUpdate(update.done());
    QVERIFY(update.wait());
    QCOMPARE(update.value() == VendorService::Update::Available, available);
}

QTEST_GUILESS_MAIN(VendorProtocolTest)
#include "tst_vendor_protocol.moc"
