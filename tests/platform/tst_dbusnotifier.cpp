#include "PrivateSessionBus.h"
#include "RecordingNotificationServer.h"

#include "platform/DbusDesktopNotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The notifier against a real bus daemon of the test's own and a recording notification service on it.
class DbusNotifierTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void notificationCarriesTheEvent_data();
    void notificationCarriesTheEvent();
    void actionOpensTheEventPage_data();
    void actionOpensTheEventPage();
    void sameEventPageReplacesItsNotification();
    void noServiceOnTheBus();
    void serviceLeavingAndComing();
    void noBusAtAll();

private:
    std::unique_ptr<DbusDesktopNotifier> makeNotifier();
    bool startNotifier(DbusDesktopNotifier &notifier);
    uint notifyAndWait(DbusDesktopNotifier &notifier, const QUrl &page);

    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<RecordingNotificationServer> m_server;
};

namespace {
constexpr int kLimitMs = 10000;
const QUrl kPage(QStringLiteral("https://quakes.example.org/event/us7000abcd"));
const DbusDesktopNotifier::Identity kIdentity{QStringLiteral("Tremorlight"), QStringLiteral("tremorlight"),
                                              QStringLiteral("org.quillmere.Tremorlight")};
} // namespace

void DbusNotifierTest::init()
{
    m_bus = std::make_unique<PrivateSessionBus>();
    QVERIFY2(m_bus->start(), qPrintable(m_bus->why()));
}

void DbusNotifierTest::cleanup()
{
    m_server.reset();
    m_bus.reset(); // ends the daemon, also after a failed check
}

std::unique_ptr<DbusDesktopNotifier> DbusNotifierTest::makeNotifier()
{
    const QDBusConnection client = m_bus->connect(QStringLiteral("client"));
    return std::make_unique<DbusDesktopNotifier>(client, kIdentity);
}

bool DbusNotifierTest::startNotifier(DbusDesktopNotifier &notifier)
{
    QSignalSpy availability(&notifier, &DesktopNotifier::availabilityChanged);
    notifier.start();
    return (!availability.isEmpty() || availability.wait(kLimitMs)) && availability.first().at(0).toBool();
}

uint DbusNotifierTest::notifyAndWait(DbusDesktopNotifier &notifier, const QUrl &page)
{
    QSignalSpy delivered(&notifier, &DbusDesktopNotifier::delivered);
    if (!notifier.notify(QStringLiteral("M 6.3"), QString(), false, page) || !delivered.wait(kLimitMs))
        return 0;
    return delivered.first().at(0).toUInt();
}

void DbusNotifierTest::notificationCarriesTheEvent_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<QUrl>("page");
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    QTest::addColumn<uchar>("urgency");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("shownBody");
    const QStringList open{"default", "Open event page", "open", "Open event page"};
    const QString body = QStringLiteral("2026-12-19 21:03:40 CET\n120 km SW of home");
    QTest::newRow("normal event with its page") << false << kPage << QStringList{"actions", "body"} << body
                                                << uchar(1) << open << body;
    QTest::newRow("critical event") << true << kPage << QStringList{"actions", "body"} << body << uchar(2) << open
                                    << body;
    QTest::newRow("no event page: no action") << false << QUrl() << QStringList{"body"} << body << uchar(1)
                                              << QStringList() << body;
    QTest::newRow("a local file is no event page") << false << QUrl(QStringLiteral("file:///home/user/quakes.log"))
                                                   << QStringList() << body << uchar(1) << QStringList() << body;
    QTest::newRow("service reading markup: text escaped")
        << false << kPage << QStringList{"actions", "body", "body-markup"} << "Bosnia & Herzegovina <10 km>"
        << uchar(1) << open << "Bosnia &amp; Herzegovina &lt;10 km&gt;";
    QTest::newRow("service showing plain text: text as it is")
        << false << kPage << QStringList{"actions", "body"} << "Bosnia & Herzegovina <10 km>" << uchar(1) << open
        << "Bosnia & Herzegovina <10 km>";
}

void DbusNotifierTest::notificationCarriesTheEvent()
{
    QFETCH(bool, critical);
    QFETCH(QUrl, page);
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    QFETCH(uchar, urgency);
    QFETCH(QStringList, actions);
    QFETCH(QString, shownBody);
    m_server = std::make_unique<RecordingNotificationServer>(m_bus->connect(QStringLiteral("server")), capabilities);
    QVERIFY(m_server->registerOnBus());
    const auto notifier = makeNotifier();
    QVERIFY(startNotifier(*notifier));
    QCOMPARE(notifier->availability(), DesktopNotifier::Availability::Available);
    QCOMPARE(notifier->serverName(), QStringLiteral("recording-server"));

    QSignalSpy notified(m_server.get(), &RecordingNotificationServer::notified);
    const QString summary = QStringLiteral("M 6.3 \u2014 120 km SW of Honshu");
    QVERIFY(notifier->notify(summary, body, critical, page));
    QVERIFY(notified.wait(kLimitMs));
    QCOMPARE(m_server->calls().size(), 1);
    const auto call = m_server->calls().first();
    QCOMPARE(call.appName, QStringLiteral("Tremorlight"));
    QCOMPARE(call.appIcon, QStringLiteral("tremorlight"));
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.summary, summary);
    QCOMPARE(call.body, shownBody);
    QCOMPARE(call.actions, actions);
    QCOMPARE(call.expireTimeout, -1);
    // The notification protocol's urgency is a byte: a wider integer is not read by the services.
    const QVariant hint = call.hints.value(QStringLiteral("urgency"));
    QCOMPARE(hint.metaType(), QMetaType::fromType<uchar>());
    QCOMPARE(hint.value<uchar>(), urgency);
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("org.quillmere.Tremorlight"));
}

void DbusNotifierTest::actionOpensTheEventPage_data()
{
    QTest::addColumn<QString>("who");      // "service", "another client"
    QTest::addColumn<QString>("action");   // the key sent first
    QTest::addColumn<bool>("otherId");     // the action names a notification not of this program
    QTest::addColumn<bool>("opens");
    QTest::newRow("button \"open\"") << "service" << "open" << false << true;
    QTest::newRow("click on the notification") << "service" << "default" << false << true;
    QTest::newRow("unknown action key") << "service" << "snooze" << false << false;
    QTest::newRow("another program's notification") << "service" << "default" << true << false;
    QTest::newRow("signal sent by another client, not the service") << "another client" << "open" << false << false;
}

void DbusNotifierTest::actionOpensTheEventPage()
{
    QFETCH(QString, who);
    QFETCH(QString, action);
    QFETCH(bool, otherId);
    QFETCH(bool, opens);
    m_server = std::make_unique<RecordingNotificationServer>(m_bus->connect(QStringLiteral("server")),
                                                             QStringList{"actions"});
    QVERIFY(m_server->registerOnBus());
    const auto notifier = makeNotifier();
    QVERIFY(startNotifier(*notifier));
    const QUrl laterPage(QStringLiteral("https://quakes.example.org/event/later"));
    const uint id = notifyAndWait(*notifier, kPage);
    QVERIFY(id != 0);
    const uint laterId = notifyAndWait(*notifier, laterPage);
    QVERIFY(laterId != 0 && laterId != id);

    QSignalSpy opened(notifier.get(), &DesktopNotifier::openEventPageRequested);
    const uint target = otherId ? id + 100 : id;
    if (who == QLatin1String("service")) {
        m_server->invokeAction(target, action);
    } else {
        QDBusConnection intruder = m_bus->connect(QStringLiteral("intruder"));
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        forged << target << action;
        QVERIFY(intruder.send(forged));
        // The bus handles one client's messages in order: once this answer is back, the forged signal has
        // been passed on.
        QVERIFY(intruder.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")));
    }
    // A genuine action afterwards: when it arrives, the first one has been handled too.
    m_server->invokeAction(laterId, QStringLiteral("open"));
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty() && opened.last().at(0).toUrl() == laterPage, kLimitMs);
    QList<QUrl> pages;
    for (const auto &signal : opened)
        pages << signal.at(0).toUrl();
    const QList<QUrl> expected = opens ? QList<QUrl>{kPage, laterPage} : QList<QUrl>{laterPage};
    QCOMPARE(pages, expected);
}

void DbusNotifierTest::sameEventPageReplacesItsNotification()
{
    m_server = std::make_unique<RecordingNotificationServer>(m_bus->connect(QStringLiteral("server")));
    QVERIFY(m_server->registerOnBus());
    const auto notifier = makeNotifier();
    QVERIFY(startNotifier(*notifier));
    const QUrl otherPage(QStringLiteral("https://quakes.example.org/event/other"));

    const uint first = notifyAndWait(*notifier, kPage);
    QVERIFY(first != 0);
    QCOMPARE(notifyAndWait(*notifier, kPage), first); // a revised magnitude of the same event
    const uint other = notifyAndWait(*notifier, otherPage);
    QVERIFY(other != first);
    QCOMPARE(m_server->calls().size(), 3);
    QCOMPARE(m_server->calls().at(1).replacesId, first);
    QCOMPARE(m_server->calls().at(2).replacesId, 0u);

    // Once the user closed it, the event's next notification is a new one, and the old id opens nothing.
    QSignalSpy opened(notifier.get(), &DesktopNotifier::openEventPageRequested);
    m_server->closeNotification(first, 2);
    m_server->invokeAction(first, QStringLiteral("open"));
    // The service's signals arrive in order: once this one is in, the two before it have been handled.
    m_server->invokeAction(other, QStringLiteral("open"));
    QVERIFY(opened.wait(kLimitMs));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).toUrl(), otherPage);
    const uint again = notifyAndWait(*notifier, kPage);
    QVERIFY(again != 0 && again != first);
    QCOMPARE(m_server->calls().at(3).replacesId, 0u);
}

void DbusNotifierTest::noServiceOnTheBus()
{
    const auto notifier = makeNotifier();
    QSignalSpy availability(notifier.get(), &DesktopNotifier::availabilityChanged);
    notifier->start();
    QVERIFY(availability.wait(kLimitMs));
    QCOMPARE(availability.size(), 1);
    QCOMPARE(availability.first().at(0).toBool(), false);
    QCOMPARE(notifier->availability(), DesktopNotifier::Availability::Unavailable);
    QVERIFY(!notifier->notify(QStringLiteral("M 6.3"), QString(), true, kPage));

    // A service that starts later is used from then on.
    m_server = std::make_unique<RecordingNotificationServer>(m_bus->connect(QStringLiteral("server")));
    QVERIFY(m_server->registerOnBus());
    QVERIFY(availability.wait(kLimitMs));
    QCOMPARE(availability.size(), 2);
    QCOMPARE(availability.last().at(0).toBool(), true);
    QVERIFY(notifyAndWait(*notifier, kPage) != 0);
    QCOMPARE(m_server->calls().size(), 1); // the one sent while there was no service never arrives
}

void DbusNotifierTest::serviceLeavingAndComing()
{
    m_server = std::make_unique<RecordingNotificationServer>(m_bus->connect(QStringLiteral("server")));
    QVERIFY(m_server->registerOnBus());
    const auto notifier = makeNotifier();
    QVERIFY(startNotifier(*notifier));
    const uint id = notifyAndWait(*notifier, kPage);
    QVERIFY(id != 0);

    QSignalSpy availability(notifier.get(), &DesktopNotifier::availabilityChanged);
    m_server->leaveBus();
    QVERIFY(availability.wait(kLimitMs));
    QCOMPARE(availability.last().at(0).toBool(), false);
    QVERIFY(!notifier->notify(QStringLiteral("M 6.3"), QString(), false, kPage));

    // A new service gives its own ids: the earlier one is not replaced on it.
    auto second = std::make_unique<RecordingNotificationServer>(m_bus->connect(QStringLiteral("second")));
    QVERIFY(second->registerOnBus());
    QTRY_COMPARE_WITH_TIMEOUT(availability.size(), 2, kLimitMs);
    QCOMPARE(availability.last().at(0).toBool(), true);
    QVERIFY(notifyAndWait(*notifier, kPage) != 0);
    QCOMPARE(second->calls().size(), 1);
    QCOMPARE(second->calls().first().replacesId, 0u);
    second.reset();
}

void DbusNotifierTest::noBusAtAll()
{
    QTemporaryDir nowhere;
    const QString address = QStringLiteral("unix:path=") + nowhere.filePath(QStringLiteral("no-bus"));
    DbusDesktopNotifier notifier(QDBusConnection::connectToBus(address, QStringLiteral("nowhere")), kIdentity);
    QSignalSpy availability(&notifier, &DesktopNotifier::availabilityChanged);
    notifier.start();
    QTRY_COMPARE_WITH_TIMEOUT(availability.size(), 1, kLimitMs);
    QCOMPARE(availability.first().at(0).toBool(), false);
    QVERIFY(!notifier.notify(QStringLiteral("M 6.3"), QString(), false, kPage));
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

QTEST_GUILESS_MAIN(DbusNotifierTest)
#include "tst_dbusnotifier.moc"
