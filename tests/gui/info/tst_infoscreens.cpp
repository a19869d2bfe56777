#include "FakeLinkService.h"
#include "TestModule.h"
#include "gui/info/AboutWindow.h"
#include "core/settings/InfoTexts.h"
#include "gui/info/SupportBanner.h"
#include "gui/info/AboutYouNotice.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

ServerConfig testServers()
{
    ServerConfig servers;
    servers.setBase(QStringLiteral("vendor"), QStringLiteral("http://127.0.0.1:8099"));
    servers.setBase(QStringLiteral("contact_email"), QStringLiteral("team@example.test"));
    return servers;
}

QIcon testIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkRed);
    return QIcon(pixmap);
}

// Runs the start-up load `starts` times over one settings store, beginning with `stored` (or nothing).
struct Starts
{
    Starts(const QString &name, const QVariant &stored, int starts)
    {
        QMap<QString, QString> values;
        if (!stored.isNull())
            values.insert(name, stored.toString());
        for (int i = 0; i < starts; ++i) {
            last = std::make_unique<TestModule>();
            last->settings.values = values;
            last->m().loadSettings();
            values = last->settings.values;
        }
    }
    std::unique_ptr<TestModule> last;
};

} // namespace

class InfoScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void bannerCounter_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("no ad value, first start") << QVariant() << 1 << true << QStringLiteral(" 1");
        QTest::newRow("non-numeric ad reads as 0") << QVariant(QStringLiteral("often")) << 1 << true
                                                   << QStringLiteral(" 1");
        QTest::newRow("fourth start still shows") << QVariant() << 4 << true << QStringLiteral(" 4");
        QTest::newRow("fifth start does not show") << QVariant() << 5 << false << QStringLiteral(" 4");
        QTest::newRow("ad of 4 stays") << QVariant(QStringLiteral("4")) << 1 << false << QStringLiteral("4");
    }
    void bannerCounter()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, starts);
        QFETCH(bool, shown);
        QFETCH(QString, storedAfter);
        Starts run(QStringLiteral("ad"), stored, starts);
        QCOMPARE(run.last->m().identity().bannerDue(), shown);
        QCOMPARE(run.last->settings.values.value(QStringLiteral("ad")), storedAfter);
    }

    void aboutYouOnSecondStart_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("due");
        QTest::newRow("first start") << QVariant() << 1 << false;
        QTest::newRow("second start") << QVariant() << 2 << true;
        QTest::newRow("third start") << QVariant() << 3 << false;
        QTest::newRow("stored 0 counts as a first start") << QVariant(QStringLiteral("0")) << 1 << false;
    }
    void aboutYouOnSecondStart()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, starts);
        QFETCH(bool, due);
        Starts run(QStringLiteral("noBother"), stored, starts);
        QCOMPARE(run.last->m().identity().aboutYouDue(), due);
    }

    void aboutYouText()
    {
        const QString expected = QStringLiteral(
            "Hi this is Tremorlight Team.\r\n\r\n"
            "Let me take just a minute of your time. \r\n"
            "We at Quillmere would like to know who is using our software and where. If it is used in a school, a "
            "news service, a tv channel or any other type of organization please give us a minute and send us an "
            "email telling us. We would love to list your organization at our web site. If this is the case send "
            "your name, organization where it is used with address, city and country, your position at such "
            "organization, and any other relevant information. If the org has a graphic logo we can place it with "
            "a link as well.\r\n\r\n"
            "If you are a student, tell us about you. What you do, in what way this program is helping you and what "
            "else we can do to keep helping you.\r\n\r\n\r\n"
            "send your mail to: team@example.test\r\n\r\n"
            "Thank you");
        QCOMPARE(InfoTexts::aboutYouMessage(QStringLiteral("team@example.test")), expected);

        TestModule t(nullptr, testServers());
        AboutYouNotice window(t.m().servers(), testIcon());
        QCOMPARE(window.m_messageText->toPlainText(), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(window.m_notAgainLabel->text(), QStringLiteral("This screen will not show again"));
    }

    void windowsAsLaidOut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::newRow("About") << QStringLiteral("about") << QStringLiteral("Tremorlight 2007") << QSize(373, 186);
        QTest::newRow("banner") << QStringLiteral("banner") << QStringLiteral("Tremorlight ") << QSize(478, 121);
        QTest::newRow("About you") << QStringLiteral("aboutyou") << QStringLiteral("Tremorlight - About you (the user)")
                                   << QSize(557, 204);
    }
    void windowsAsLaidOut()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        TestModule t(nullptr, testServers());
        FakeLinkService links;
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("about"))
            w = std::make_unique<AboutWindow>(t.m().servers(), t.m().statusModel(), links);
        else if (window == QLatin1String("banner"))
            w = std::make_unique<SupportBanner>(t.m().servers(), links, testIcon());
        else
            w = std::make_unique<AboutYouNotice>(t.m().servers(), testIcon());
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), client);
    }

    void aboutKeepsUsersOnlineItOpenedWith()
    {
        TestModule t(nullptr, testServers());
        t.m().statusModel().setUsersOnline(QStringLiteral("Users Online: 12"));
        FakeLinkService links;
        AboutWindow about(t.m().servers(), t.m().statusModel(), links);
        about.show();
        QCOMPARE(about.m_usersOnlineLabel->text(), QStringLiteral("Users Online: 12"));
        t.m().statusModel().setUsersOnline(QStringLiteral("Users Online: 40"));
        QCOMPARE(about.m_usersOnlineLabel->text(), QStringLiteral("Users Online: 12"));
        about.show(); // already up: still the copy
        QCOMPARE(about.m_usersOnlineLabel->text(), QStringLiteral("Users Online: 12"));
        // Closed and opened again, it copies afresh.
        about.close();
        about.show();
        QCOMPARE(about.m_usersOnlineLabel->text(), QStringLiteral("Users Online: 40"));
    }

    void linksOpenTheMakersPages_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        QTest::newRow("About site address") << QStringLiteral("about") << QStringLiteral("siteLink")
                                            << QStringLiteral("http://127.0.0.1:8099/products.html");
        QTest::newRow("About support forum") << QStringLiteral("about") << QStringLiteral("supportLink")
                                             << QStringLiteral("http://127.0.0.1:8099/support");
        QTest::newRow("banner white panel") << QStringLiteral("banner") << QStringLiteral("panel")
                                            << QStringLiteral("http://127.0.0.1:8099/tremorlight/");
        QTest::newRow("banner headline") << QStringLiteral("banner") << QStringLiteral("headlineLink")
                                         << QStringLiteral("http://127.0.0.1:8099/tremorlight/");
    }
    void linksOpenTheMakersPages()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, address);
        TestModule t(nullptr, testServers());
        FakeLinkService links;
        AboutWindow about(t.m().servers(), t.m().statusModel(), links);
        SupportBanner ad(t.m().servers(), links, testIcon());
        QWidget *target = nullptr;
        if (window == QLatin1String("about")) {
            about.show();
            target = control == QLatin1String("siteLink") ? static_cast<QWidget *>(about.m_siteLink) : about.m_supportLink;
        } else {
            ad.show();
            target = control == QLatin1String("panel") ? ad.m_panel : static_cast<QWidget *>(ad.m_headlineLink);
        }
        QVERIFY(QTest::qWaitForWindowExposed(target->window()));
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened, QStringList{address});
        // A right click opens nothing.
        QTest::mouseClick(target, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened.size(), 1);
    }

    void aboutWithoutAServiceSaysNotConfigured()
    {
        TestModule t(nullptr, ServerConfig());
        FakeLinkService links;
        AboutWindow about(t.m().servers(), t.m().statusModel(), links);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.m_siteLink->text(), QStringLiteral("not configured"));
        // Nothing to open: no site, no support forum.
        QTest::mouseClick(about.m_siteLink, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(about.m_supportLink, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened, QStringList());
    }

    void aboutShowsTheSiteAddress()
    {
        TestModule t(nullptr, testServers());
        FakeLinkService links;
        AboutWindow about(t.m().servers(), t.m().statusModel(), links);
        QCOMPARE(about.m_siteLink->text(), QStringLiteral("http://127.0.0.1:8099"));
        QCOMPARE(about.m_versionLabel->text(), QStringLiteral("version 3.2b8"));
        QCOMPARE(about.m_productLabel->text(), QStringLiteral("Tremorlight Live"));
    }
};

QTEST_MAIN(InfoScreensTest)
#include "tst_infoscreens.moc"
