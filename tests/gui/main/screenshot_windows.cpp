// Grabs the Last Events window after one real refresh of a fixture page served on loopback, the Settings
// dialog and its Alerts part, the alert window and the desktop notification that refresh raised, the tray
// menu, the hit map window with a few hits and the felt-report questionnaire, as PNG files.
#include "FakeAlarm.h"
#include "FakeLinkService.h"
#include "HttpTestServer.h"
#include "FakeVendor.h"
#include "PrivateSessionBus.h"
#include "FakeWindowHub.h"
#include "RecordingNotificationServer.h"
#include "RefreshPlugs.h"
#include "ServiceRecorder.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "app/TrayBridge.h"
#include "core/alerts/AlertedEvents.h"
#include "core/alerts/EventAlerts.h"
#include "core/alerts/LatestEvent.h"
#include "core/alerts/FromHomeColumn.h"
#include "core/alerts/AlertSettings.h"
#include "gui/alert/AlertPresenter.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "gui/settings/AlertsPart.h"
#include "gui/tray/TrayIcon.h"
#include "platform/DbusDesktopNotifier.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/Zones.h"
#include "core/online/VendorProtocol.h"
#include "platform/NetworkTransfer.h"
#include "core/stores/EventLog.h"
#include "gui/felt/FeltReportWindow.h"
#include "gui/hitmap/HitMapWindow.h"
#include "core/stores/HistoryStore.h"
#include "core/stores/HitMap.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/SettingsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QToolTip>
#include <QVBoxLayout>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {

// The Settings dialog is the one other window the pictures need.
class ScreenshotHub : public FakeWindowHub
{
public:
    void showSettings() override
    {
        if (dialog)
            dialog->showModeless();
    }
    void hideSettings() override
    {
        if (dialog)
            dialog->hide();
    }
    SettingsDialog *dialog = nullptr;
};

void useDarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(61, 142, 201));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    QApplication::setPalette(dark);
}

bool save(QWidget &w, const QString &file)
{
    const bool ok = w.grab().save(file);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << file << "\n";
    return ok;
}

bool save(const QPixmap &picture, const QString &file)
{
    const bool ok = picture.save(file);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << file << "\n";
    return ok;
}

// What the notification service was handed, drawn as a plain notification bubble: the icon, the program's
// name, the summary, the body and one button per action. Critical ones get a red edge.
std::unique_ptr<QFrame> notificationBubble(const RecordingNotificationServer::Call &call, const QIcon &icon)
{
    auto bubble = std::make_unique<QFrame>();
    const bool critical = call.hints.value(QStringLiteral("urgency")).toInt() == 2;
    bubble->setObjectName(QStringLiteral("bubble"));
    bubble->setStyleSheet(QStringLiteral("#bubble { background: #2b2b2e; border: 1px solid #555; border-left: 5px "
                                         "solid %1; border-radius: 6px; } QLabel { color: #eee; } "
                                         "QPushButton { color: #eee; background: #3c3c40; border: 1px solid "
                                         "#666; border-radius: 3px; padding: 3px 10px; }")
                              .arg(critical ? QStringLiteral("#e0461f") : QStringLiteral("#888")));
    auto *row = new QHBoxLayout(bubble.get());
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto *picture = new QLabel;
    picture->setPixmap(icon.pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *app = new QLabel(call.appName);
    QFont small = app->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    app->setFont(small);
    auto *summary = new QLabel(call.summary);
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    auto *body = new QLabel(call.body);
    body->setTextFormat(Qt::PlainText);
    texts->addWidget(app);
    texts->addWidget(summary);
    texts->addWidget(body);
    auto *buttons = new QHBoxLayout;
    // Actions come as key, label pairs; "default" is the click on the bubble itself.
    for (int i = 0; i + 1 < call.actions.size(); i += 2)
        if (call.actions[i] != QLatin1String("default"))
            buttons->addWidget(new QPushButton(call.actions[i + 1]));
    buttons->addStretch();
    texts->addLayout(buttons);
    row->addLayout(texts, 1);
    bubble->setFixedWidth(std::max(360, bubble->sizeHint().width()));
    return bubble;
}

// The alert window with the tooltip of its second line, as the pointer over the line calls it up: the line is cut
// to the window, the tooltip holds all of it.
QPixmap alertPicture(QuakeAlertWindow &window)
{
    const QPixmap shown = window.grab();
    QLabel *line = window.secondLine();
    QToolTip::showText(line->mapToGlobal(QPoint(0, line->height())), line->toolTip(), line);
    QWidget *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    if (!tip)
        return shown;
    const QPixmap tipPicture = tip->grab();
    QToolTip::hideText();
    const qreal ratio = shown.devicePixelRatio();
    const QSize a = shown.deviceIndependentSize().toSize();
    const QSize b = tipPicture.deviceIndependentSize().toSize();
    const QPoint tipAt(12, a.height() - 6);
    QPixmap picture(QSize(std::max(a.width(), tipAt.x() + b.width()), tipAt.y() + b.height()) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.drawPixmap(QPoint(0, 0), shown);
    p.drawPixmap(tipAt, tipPicture);
    return picture;
}

// The tray icon as the panel shows it, with its menu open below it.
QPixmap trayPicture(TrayIcon &tray)
{
    QMenu &menu = *tray.menu();
    menu.adjustSize();
    const QPixmap list = menu.grab();
    const qreal ratio = list.devicePixelRatio();
    const QSize logical = list.deviceIndependentSize().toSize();
    const int panel = 26;
    QPixmap picture(QSize(logical.width(), panel + logical.height()) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(60, 60, 64));
    QPainter p(&picture);
    const QPixmap icon = tray.systemIcon().icon().pixmap(QSize(22, 22), ratio);
    p.drawPixmap(QPoint(logical.width() - 30, 2), icon);
    p.drawPixmap(QPoint(0, panel), list);
    return picture;
}

// Strong events around the world, as the world snapshot hands them to the hit map.
void addHits(HitMap &hits)
{
    const char *rows[][7] = {
        {"6.1", "2007/07/16", "01:13:22", "37.53", "138.45", "10.0", "NEAR WEST COAST OF HONSHU, JAPAN"},
        {"5.4", "2007/07/16", "14:17:38", "-15.40", "-75.30", "33.0", "NEAR COAST OF PERU"},
        {"4.8", "2007/07/17", "03:41:05", "36.20", "27.90", "12.0", "DODECANESE ISLANDS, GREECE"},
        {"5.9", "2007/07/17", "09:22:51", "-5.80", "151.10", "45.0", "NEW BRITAIN REGION, P.N.G."},
        {"3.6", "2007/07/17", "20:02:10", "61.10", "-150.20", "40.2", "SOUTHERN ALASKA"},
        {"7.2", "2007/07/18", "11:40:13", "-24.10", "-67.80", "180.0", "ANTOFAGASTA, CHILE"},
        {"4.3", "2007/07/18", "13:05:47", "29.90", "80.10", "15.0", "NEPAL-INDIA BORDER REGION"},
    };
    for (const auto &r : rows)
        hits.addHit({QString(), QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]),
                     QLatin1String(r[4]), QLatin1String(r[5]), QLatin1String(r[6])},
                    true);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: screenshot_windows PAGE OUTPUT_FOLDER [dark]\n";
        return 2;
    }
    QFile pageFile(args[1]);
    if (!pageFile.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << args[1] << "\n";
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A third argument "dark" shows the windows under a dark desktop palette.
    if (args.value(3) == QLatin1String("dark"))
        useDarkPalette();

    // The zone's page comes from a server on loopback, through the program's own download control.
    HttpTestServer server;
    if (!server.start()) {
        QTextStream(stderr) << "cannot start the loopback server\n";
        return 1;
    }
    ServerConfig servers = TestModule::pagesServers();
    for (const char *key : {"pasadena", "usgs_wr", "pnsn", "aeic", "utah", "ceri", "lcsn", "neic", "prsn", "emsc",
                            "vendor", "maps", "encyclopedia", "websearch"})
        servers.setBase(QLatin1String(key), server.base());
    NetworkTransfer inet(5000);
    TestModule t(&inet, servers);
    ProgramParts &m = t.m();
    t.settings.values = {{"Area", "Los Angeles"}, {"Grid", "1"}, {"EnableLog", "1"}, {"Color0", "2"},
                         {"Color1", "12"},        {"Color2", "7"}, {"Colorize", "1"}, {"EnableAlarmSound", "1"},
                         {"Alert", "3"}};

    LatestEvent latest(m.latestEvent(), m.store(), nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
    HistoryStore history = m.makeHistoryStore();
    EventLog eventLog(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    HitMap hits(m.folders());
    // No on-line report and no world snapshot: the pictures show the zone's page.
    FakeVendor vendor(m.identity(), m.inet());
    ServiceRecorder snapshot;
    RefreshCycle refresh(RefreshPlugs{.eventSink = latest,
                                      .hitSink = hits,
                                      .history = history,
                                      .eventLog = eventLog,
                                      .vendor = vendor,
                                      .snapshot = snapshot}
                             .servicesOf(m, *t.alert));
    ScreenshotHub hub;
    // Nothing is played or opened while the pictures are taken.
    FakeAlarm alarm;
    FakeLinkService links;
    // The alerts as the program wires them: a home in Los Angeles, every new event from M 3, by the window
    // and by a desktop notification sent over a session bus of our own to a service that records it. Stored
    // before the Settings dialog, which shows them, is made.
    AlertSettings &alertSettings = m.alertSettings();
    alertSettings.storeHome(QStringLiteral("34.05"), QStringLiteral("-118.25"));
    alertSettings.setText(AlertSettings::WithinKm, QStringLiteral("150"));
    alertSettings.setText(AlertSettings::AnywhereFrom, QStringLiteral("6"));
    alertSettings.setTicked(AlertSettings::EveryNew, true);
    alertSettings.setTicked(AlertSettings::AlertWindow, true);
    alertSettings.setTicked(AlertSettings::AlertDesktop, true);
    std::unique_ptr<SettingsDialog> dialog;
    std::unique_ptr<MainWindow> main;
    QObject::connect(&m.startup(), &StartupLoad::settingsDialogNeeded, &m, [&] {
        dialog = std::make_unique<SettingsDialog>(
            WindowServices::settingsDialog(m, refresh, alarm, eventLog, hits, links), &hub);
        hub.dialog = dialog.get();
    });
    QObject::connect(&m.startup(), &StartupLoad::mainWindowNeeded, &m, [&](bool grid) {
        main = std::make_unique<MainWindow>(WindowServices::mainWindow(m, refresh, links, vendor, snapshot), *t.alert,
                                            &hub);
        main->setHistoryList(&history.list());
        main->setGridLines(grid);
    });
    m.loadSettings();

    FromHomeColumn fromHome(m.eventTable(), [&] { return alertSettings.home(); });
    main->setEventListSource(&fromHome);
    PrivateSessionBus bus;
    if (!bus.start()) {
        QTextStream(stderr) << "no session bus of our own: " << bus.why() << "\n";
        return 1;
    }
    RecordingNotificationServer notices(bus.connect(QStringLiteral("service")));
    if (!notices.registerOnBus()) {
        QTextStream(stderr) << "cannot take the notification service's name\n";
        return 1;
    }
    DbusDesktopNotifier notifier(bus.connect(QStringLiteral("program")),
                                 {QStringLiteral("Tremorlight"), QStringLiteral("tremorlight"),
                                  QStringLiteral("org.quillmere.Tremorlight")});
    QTemporaryDir alertedFolder;
    AlertedEvents alerted(AlertedEvents::pathIn(alertedFolder.path()), m.clock());
    // The page's rows are from July 2007: watch from before them, so that they are news. Times in UTC, as
    // the page's wall clock reads, whatever the machine's zone.
    const QDateTime watchStart(QDate(2007, 7, 1), QTime(0, 0), QTimeZone::utc());
    EventAlerts eventAlerts(alertSettings, alerted, [&] { return t.alert->threshold(); },
                            [&] { return watchStart; }, QTimeZone::utc());
    eventAlerts.setNotifier(&notifier, nullptr);
    AlertPresenter presenter(WindowServices::alertWindow(m, links, alarm),
                             *t.alert);
    QObject::connect(&refresh, &RefreshCycle::pageScanned, &eventAlerts, [&] {
        eventAlerts.checkPage(m.eventTable(), m.settings(), m.feed(), m.servers());
    });
    QObject::connect(&eventAlerts, &EventAlerts::alertRaised, &presenter, &AlertPresenter::showEventAlert);
    QList<RaisedAlert> raised;
    QObject::connect(&eventAlerts, &EventAlerts::eventAlerted, &app, [&](const RaisedAlert &a) { raised << a; });
    TrayIcon tray(main->windowIcon());
    TrayBridge trayBridge(tray, refresh, m.latestEvent(), m.statusModel(), m.clock(), m.store());
    trayBridge.attach(*main, {[] {}, [] {}, [] {}});

    HttpTestServer::Reply page;
    page.body = pageFile.readAll();
    server.route(QUrl(Zones::selectFeedUrl(m.settings(), m.servers())).path().toUtf8(), page);

    main->show();
    dialog->showModeless();
    addHits(hits);
    HitMapWindow hitMap(hits);
    hitMap.show();
    hitMap.toggleList();
    FeltReportWindow felt({m.store(), m.servers(), m.clock(), m.identity(), vendor}, links, inet);
    felt.setMessageHandler([](const QString &) {});
    QDir().mkpath(args[2]);
    bool ok = true;
    std::unique_ptr<QFrame> bubble;

    const auto shoot = [&] {
        if (m.eventTable().rows() == 0) {
            QTextStream(stderr) << "the refresh left the event table empty\n";
            ok = false;
        }
        felt.openForReport(main->selectedEventKey());
        ok &= save(*main, args[2] + QStringLiteral("/last-events.png"));
        ok &= save(*dialog, args[2] + QStringLiteral("/settings.png"));
        ok &= save(dialog->alertsPart(), args[2] + QStringLiteral("/settings-alerts.png"));
        ok &= save(hitMap, args[2] + QStringLiteral("/hitmap.png"));
        ok &= save(felt, args[2] + QStringLiteral("/felt-report.png"));
        if (QuakeAlertWindow *alertWindow = presenter.window()) {
            ok &= save(alertPicture(*alertWindow), args[2] + QStringLiteral("/alert-window.png"));
        } else {
            QTextStream(stderr) << "the refresh raised no alert window\n";
            ok = false;
        }
        // The notification of the strongest event, the one the window shows.
        const QList<RecordingNotificationServer::Call> calls = notices.calls();
        qsizetype strongest = 0;
        for (qsizetype i = 1; i < raised.size(); ++i)
            if (raised[i].row.magnitude().value_or(0) > raised[strongest].row.magnitude().value_or(0))
                strongest = i;
        if (strongest < calls.size()) {
            bubble = notificationBubble(calls[strongest], main->windowIcon());
            ok &= save(*bubble, args[2] + QStringLiteral("/notification.png"));
        } else {
            QTextStream(stderr) << "the notification service received nothing\n";
            ok = false;
        }
        ok &= save(trayPicture(tray), args[2] + QStringLiteral("/tray-menu.png"));
        // The hidden marks as the user calls them up: users on line (U), heartbeat (F10), the logo.
        m.statusModel().setUsersOnline(QStringLiteral("Users Online: 12/345"));
        QTest::keyClick(main.get(), Qt::Key_U);
        QTest::keyClick(main.get(), Qt::Key_F10);
        main->flipHeartbeat();
        const QPoint logo(600, 100);
        QMouseEvent move(QEvent::MouseMove, logo, main->mapToGlobal(logo), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main->centralWidget(), &move);
        ok &= save(*main, args[2] + QStringLiteral("/last-events-marks.png"));
        QApplication::exit(ok ? 0 : 1);
    };
    // Every notification of the refresh has reached the service: the windows settle, then the pictures.
    const auto whenNotified = [&] {
        if (!raised.isEmpty() && notices.calls().size() >= raised.size())
            QTimer::singleShot(400, &app, shoot);
    };
    QObject::connect(&notices, &RecordingNotificationServer::notified, &app, whenNotified);
    // The refresh starts once the program knows the notification service is there.
    QObject::connect(&notifier, &DesktopNotifier::availabilityChanged, &app, [&](bool available) {
        if (!available) {
            QTextStream(stderr) << "the notification service is not seen\n";
            QApplication::exit(1);
            return;
        }
        // Auto refresh on: one refresh of the page.
        main->findChild<QAction *>(QStringLiteral("autoRefreshAction"))->trigger();
        refresh.stopTimer();
        m.statusModel().setGlobalMonitor(
            {QStringLiteral("Mag: 7.2  Where: ANTOFAGASTA, CHILE  Time: 11:40:13"), QString(), QString()});
    });
    // Nothing may hold the script: no pictures after half a minute is a failure.
    QTimer::singleShot(30000, &app, [] {
        QTextStream(stderr) << "no alert reached the notification service in time\n";
        QApplication::exit(1);
    });
    notifier.start();
    return app.exec();
}
