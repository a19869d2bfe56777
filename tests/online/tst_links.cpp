#include "TestModule.h"
#include "VendorTestServer.h"
#include "feeds/EventTable.h"
#include "online/LinkOpener.h"
#include "online/UpdateNotice.h"
#include "online/VendorProtocol.h"
#include "platform/DesktopLinkLauncher.h"
#include "platform/NetworkTransfer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kAlaska = QStringLiteral("All Alaska");
const QString kAlaskaPage = QStringLiteral("https://www.aeic.alaska.edu/quakes/ak123.html");
// Each value stands 10 characters after its label, up to the next "<".
const QString kEventPage = QStringLiteral("<tr><td>Latitude:</td> <td>61.234</td></tr>"
                                          "<tr><td>Longitude:</td> <td>-150.5</td></tr>"
                                          "<tr><td>Depth:</td> <td>33.1 km</td></tr>");

struct Links
{
    Links() : opener(test.m())
    {
        test.m().links = &opener;
        test.m().DataFolder = test.m().dataFolderPath();
        test.m().FeedRoot = QStringLiteral("https://www.pnsn.org/");
    }
    QStringList opened() const
    {
        QStringList list;
        for (const QUrl &u : test.links.opened)
            list << QString::fromUtf8(u.toEncoded());
        return list;
    }
    // Two quake-list rows in the event table, one in the history list.
    void quakeRows()
    {
        EventTable &table = test.m().eventTable();
        table.SetEventColumns(EventTable::ListLayout);
        table.addRow({"4.5", "07/18/2007", "12:34:56", "34.12", "-118.45", "10.0", "LA", "recenteqs/Quakes/ci1.htm"});
        table.addRow({"3.1", "07/18/2007", "11:00:00", "34.50", "-118.00", "5.0", "LA", "recenteqs/Quakes/ci2.htm"});
        history.SetEventColumns(EventTable::ListLayout);
        history.addRow({"2.0", "07/17/2007", "10:00:00", "47.6", "-122.3", "1.0", "SEA", "recenteqs/Quakes/uw9.htm"});
        test.m().historyList = &history;
    }
    void alaskaRow(const QString &page = kAlaskaPage)
    {
        test.m().settings().set(LiveSettings::Area, kAlaska);
        EventTable &table = test.m().eventTable();
        table.SetEventColumns(EventTable::RegionLayout);
        table.addRow({"3.2", "07/18/2007 12:00", "Anchorage", page, "", "", ""});
        opener.setSelected(Module1::EventList, table.index(0, 0));
    }

    TestModule test;
    LinkOpener opener;
    EventTable history;
};

} // namespace

class LinksTest : public QObject
{
    Q_OBJECT
private slots:
    void pageAddresses_data();
    void pageAddresses();
    void ownFiles();
    void globalLookups_data();
    void globalLookups();
    void eventInfo_data();
    void eventInfo();
    void mapsQuery();
    void alaskaOnDemand_data();
    void alaskaOnDemand();
    void pageOffsets_data();
    void pageOffsets();
    void desktopLauncher();
    void updateNotice_data();
    void updateNotice();
};

void LinksTest::pageAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https event page") << "https://earthquake.usgs.gov/earthquakes/eventpage/us1" << true;
    QTest::newRow("http with port") << "http://127.0.0.1:8080/x.html?a=1" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("relative path") << "recenteqs/Quakes/ci1.htm" << false;
    QTest::newRow("rooted path") << "/etc/passwd" << false;
    QTest::newRow("user-info") << "http://user:secret@evil.example/" << false;
    QTest::newRow("user name only") << "https://user@evil.example/" << false;
    QTest::newRow("no host") << "https:///nohost" << false;
    QTest::newRow("other scheme") << "ftp://ftp.example/x" << false;
    QTest::newRow("blank in host") << "http://a b/" << false;
    QTest::newRow("empty") << "" << false;
}

void LinksTest::pageAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    Links l;
    l.opener.OpenPageLink(address);
    QCOMPARE(l.test.links.opened.size(), opened ? 1 : 0);
    // The Global Monitor tag comes from a page too.
    l.test.m().setGlobalMonitor({QStringLiteral("Mag: 5.1  Where: X  Time: 1"), address, QString()});
    l.opener.OpenGlobalInfo();
    QCOMPARE(l.test.links.opened.size(), opened ? 2 : 0);
    // And OpenLink, the way for the program's own addresses, is no wider for them.
    l.opener.OpenLink(address);
    QCOMPARE(l.test.links.opened.size(), opened ? 3 : 0);
}

void LinksTest::ownFiles()
{
    Links l;
    const Module1 &m = l.test.m();
    l.opener.HelpDocument();
    l.opener.OpenLink(m.logPath());
    l.opener.OpenLink(QStringLiteral("/etc/passwd"));
    l.opener.OpenLink(m.DataFolder + QStringLiteral("/help.html"));
    QCOMPARE(l.test.links.opened, QList<QUrl>({QUrl::fromLocalFile(m.helpPath()), QUrl::fromLocalFile(m.logPath())}));
    QVERIFY(m.helpPath().startsWith(m.paths().shareFolder.section(QLatin1Char('/'), 0, -2)));
    l.opener.WebHome();
    l.opener.OpenHomePage();
    QCOMPARE(l.opened().mid(2), QStringList(2, QStringLiteral("https://vendor.tremorlight.invalid/tremorlight/")));
}

void LinksTest::globalLookups_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("near coast of peru")
        << "Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00"
        << QStringList{"https://en.wikipedia.org/wiki/Special:Search/NEAR%20COAST%20OF%20PERU",
                       "https://www.google.com/search?q=NEAR%20COAST%20OF%20PERU%2Bsite:en.wikipedia.org"};
    QTest::newRow("place cannot steer the address")
        << "Mag: 4.0  Where: A/../B?x=1&y#z  Time: 1"
        << QStringList{"https://en.wikipedia.org/wiki/Special:Search/A%2F..%2FB%3Fx%3D1%26y%23z",
                       "https://www.google.com/search?q=A%2F..%2FB%3Fx%3D1%26y%23z%2Bsite:en.wikipedia.org"};
    QTest::newRow("before the first snapshot") << "" << QStringList{};
    QTest::newRow("no colon after the magnitude") << "N/A" << QStringList{};
    QTest::newRow("no time") << "Mag: 5.1  Where: PERU" << QStringList{};
    QTest::newRow("no place") << "Mag: 5.1  Where:  Time: 12:00" << QStringList{};
}

void LinksTest::globalLookups()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, opened);
    Links l;
    l.test.m().setGlobalMonitor({caption, QString(), QString()});
    l.opener.ConsultWiki();
    l.opener.WikiThroughGoogle();
    QCOMPARE(l.opened(), opened);
    QCOMPARE(l.test.m().status(1).isEmpty(), !opened.isEmpty());
}

void LinksTest::eventInfo_data()
{
    QTest::addColumn<bool>("alaska");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("link");
    QTest::newRow("event table") << false << int(Module1::EventList)
                                 << "https://www.pnsn.org/recenteqs/Quakes/ci2.htm";
    QTest::newRow("history list") << false << int(Module1::HistoryList)
                                  << "https://www.pnsn.org/recenteqs/Quakes/uw9.htm";
    QTest::newRow("alaska uses the event table") << true << int(Module1::HistoryList) << kAlaskaPage;
}

void LinksTest::eventInfo()
{
    QFETCH(bool, alaska);
    QFETCH(int, clicked);
    QFETCH(QString, link);
    Links l;
    l.quakeRows();
    l.opener.OpenEventInfo();
    QVERIFY(l.test.links.opened.isEmpty());
    QVERIFY(!l.test.m().status(1).isEmpty());
    if (alaska)
        l.alaskaRow();
    else
        l.opener.setSelected(Module1::EventList, l.test.m().eventTable().index(1, 0));
    l.opener.setSelected(Module1::HistoryList, l.history.index(0, 0));
    l.test.m().ClickedList = clicked;
    QCOMPARE(l.opener.EventInfoLink(), link);
    l.opener.OpenEventInfo();
    QCOMPARE(l.opened(), QStringList{link});
    // A new page empties the table: the selection does not carry over to other rows.
    l.test.m().eventTable().clearRows();
    l.test.m().ClickedList = Module1::EventList;
    QCOMPARE(l.opener.EventInfoLink(), QString());
}

void LinksTest::mapsQuery()
{
    Links l;
    l.quakeRows();
    l.opener.OpenInMaps();
    QVERIFY(l.test.links.opened.isEmpty());
    l.opener.setSelected(Module1::EventList, l.test.m().eventTable().index(0, 0));
    l.opener.setSelected(Module1::HistoryList, l.history.index(0, 0));
    l.opener.OpenInMaps();
    l.test.m().ClickedList = Module1::HistoryList;
    l.opener.OpenInMaps();
    QCOMPARE(l.opened(), QStringList({"https://maps.google.com/maps?near=34.12%2C-118.45",
                                      "https://maps.google.com/maps?near=47.6%2C-122.3"}));
}

void LinksTest::alaskaOnDemand_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("map");
    QTest::newRow("event page") << kAlaskaPage << kEventPage << "https://maps.google.com/maps?near=61.234%2C-150.5";
    QTest::newRow("empty page") << kAlaskaPage << QString() << QString();
    QTest::newRow("no < after the value") << kAlaskaPage << "Latitude:0123456789 61.2" << QString();
    QTest::newRow("page address is a file") << "file:///etc/passwd" << kEventPage << QString();
}

void LinksTest::alaskaOnDemand()
{
    QFETCH(QString, address);
    QFETCH(QString, page);
    QFETCH(QString, map);
    Links l;
    l.test.fakeInet.pages.insert(address, page);
    l.alaskaRow(address);
    l.opener.OpenInMaps();
    l.opener.OpenInMaps();
    const EventTable &table = l.test.m().eventTable();
    if (map.isEmpty()) {
        QVERIFY(l.test.links.opened.isEmpty());
        QVERIFY(!l.test.m().status(1).isEmpty());
        QVERIFY(!l.opener.FillAlaskaRow(0));
        QCOMPARE(table.cell(0, 4), QString());
        // Only web addresses are downloaded.
        QCOMPARE(l.test.fakeInet.requests.isEmpty(), !address.startsWith(QLatin1String("https:")));
        return;
    }
    // The first look-up fills the row; the second uses it without a download.
    QCOMPARE(l.opened(), QStringList(2, map));
    QCOMPARE(l.test.fakeInet.requests, QStringList{address});
    QCOMPARE(table.cell(0, 4), QStringLiteral("61.234"));
    QCOMPARE(table.cell(0, 5), QStringLiteral("-150.5"));
    // The left-click details download every time and bring the depth as the page writes it.
    QVERIFY(l.opener.FillAlaskaRow(0));
    QCOMPARE(table.cell(0, 6), QStringLiteral("33.1 km"));
    QCOMPARE(l.test.fakeInet.requests.size(), 2);
}

void LinksTest::pageOffsets_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("read");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<QString>("depth");
    QTest::newRow("ten characters after each label") << kEventPage << true << 61.234f << -150.5f << "33.1 km";
    QTest::newRow("labels missing read from the page's start")
        << QStringLiteral("xxxxxxxxxxxxxxxxxx12.5<xxxxxxxxxxxxx") << true << 12.5f << 2.5f << "xxx12.5";
    QTest::newRow("value without <") << QStringLiteral("Latitude:0123456789 61.2") << false << 0.f << 0.f
                                     << QString();
}

void LinksTest::pageOffsets()
{
    QFETCH(QString, page);
    QFETCH(bool, read);
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    QFETCH(QString, depth);
    const std::optional<LinkOpener::Coordinates> at = LinkOpener::ParseEventCoordinates(page);
    QCOMPARE(at.has_value(), read);
    if (!read)
        return;
    QCOMPARE(at->latitude, latitude);
    QCOMPARE(at->longitude, longitude);
    QCOMPARE(LinkOpener::ParseEventDepth(page).value_or(QString()), depth);
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

void LinksTest::desktopLauncher()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    DesktopLinkLauncher launcher;
    QVERIFY(launcher.open(QUrl(QStringLiteral("https://earthquake.usgs.gov/"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://earthquake.usgs.gov/"))});
}

void LinksTest::updateNotice_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opened");
    QTest::newRow("newer, OK") << "329" << int(QMessageBox::Ok) << true;
    QTest::newRow("newer, Cancel") << "329" << int(QMessageBox::Cancel) << false;
    QTest::newRow("not newer") << "3.3" << int(QMessageBox::Ok) << false;
}

void LinksTest::updateNotice()
{
    QFETCH(QString, version);
    QFETCH(int, button);
    QFETCH(bool, opened);
    VendorTestServer server;
    QVERIFY(server.start());
    server.version = version;
    ServerConfig servers;
    servers.setBase(QStringLiteral("vendor"), server.base());
    NetworkTransfer inet(5000);
    TestModule test(&inet, servers);
    VendorProtocol vendor(test.m());
    LinkOpener links(test.m());
    test.m().vendor = &vendor;
    test.m().links = &links;
    QString shown;
    // The box comes up after the download: answer it once it is there.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            box->button(QMessageBox::StandardButton(button))->click();
        }
    });
    answer.start();
    UpdateNotice::CheckForUpdate(test.m(), nullptr);
    answer.stop();
    if (version == QLatin1String("329"))
        QCOMPARE(shown, QStringLiteral("Software Update|A new version of Tremorlight is available.\n"
                                       "Press Ok to open Tremorlight website"));
    QCOMPARE(test.links.opened, opened ? QList<QUrl>{QUrl(server.base() + QStringLiteral("/tremorlight/"))}
                                       : QList<QUrl>{});
}

QTEST_MAIN(LinksTest)
#include "tst_links.moc"
