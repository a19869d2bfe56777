// Grabs the Last Events window after one real refresh of a fixture page served on loopback, the Settings
// dialog, the hit map window with a few hits and the felt-report questionnaire, as PNG files.
#include "HttpTestServer.h"
#include "QuietWindowHub.h"
#include "TestModule.h"

#include "core/alerts/LatestEvent.h"
#include "core/feeds/EventTable.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/Zones.h"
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
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {

// The Settings dialog is the one other window the pictures need.
class ScreenshotHub : public QuietWindowHub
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
        hits.AddHit({QString(), QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]),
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
    Module1 &m = t.m();
    t.settings.values = {{"Area", "Los Angeles"}, {"Grid", "1"}, {"EnableLog", "1"}, {"Color0", "2"},
                         {"Color1", "12"},        {"Color2", "7"}, {"Colorize", "1"}, {"EnableAlarmSound", "1"}};

    LatestEvent latest(m.latestEvent(), m.store(), nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
    m.eventSink = &latest;
    RefreshCycle refresh(m, *t.alert);
    m.refresh = &refresh;
    HistoryStore history(m.folders(), m.eventTable(), m.store(), m.statusModel(), m.programExit());
    m.history = &history;
    m.historyList = &history.list();
    EventLog eventLog(m.folders(), m.eventTable(), m.settings(), m.statusModel());
    m.eventLog = &eventLog;
    HitMap hits(m.folders());
    m.hitSink = &hits;
    ScreenshotHub hub;
    std::unique_ptr<SettingsDialog> dialog;
    std::unique_ptr<MainWindow> main;
    QObject::connect(&m.startup(), &StartupLoad::settingsDialogNeeded, &m, [&] {
        dialog = std::make_unique<SettingsDialog>(m, &hub);
        hub.dialog = dialog.get();
    });
    QObject::connect(&m.startup(), &StartupLoad::mainWindowNeeded, &m, [&](bool grid) {
        main = std::make_unique<MainWindow>(m, *t.alert, &hub);
        main->setGridLines(grid);
    });
    m.LoadSettings();
    HttpTestServer::Reply page;
    page.body = pageFile.readAll();
    server.route(QUrl(Zones::SelectFeedUrl(m.settings(), m.servers())).path().toUtf8(), page);

    main->show();
    // Auto refresh on: one refresh of the page.
    main->findChild<QAction *>(QStringLiteral("autoRefreshAction"))->trigger();
    refresh.stopTimer();
    m.statusModel().setGlobalMonitor({QStringLiteral("Mag: 7.2  Where: ANTOFAGASTA, CHILE  Time: 11:40:13"), QString(), QString()});
    dialog->showModeless();
    addHits(hits);
    HitMapWindow hitMap(hits);
    hitMap.show();
    hitMap.toggleList();
    FeltReportWindow felt(m, &inet);
    felt.setMessageHandler([](const QString &) {});
    felt.openForReport(main->SelectedEventKey());

    QDir().mkpath(args[2]);
    bool ok = m.eventTable().rows() > 0;
    if (!ok)
        QTextStream(stderr) << "the refresh left the event table empty\n";
    QTimer::singleShot(400, &app, [&] {
        ok &= save(*main, args[2] + QStringLiteral("/last-events.png"));
        ok &= save(*dialog, args[2] + QStringLiteral("/settings.png"));
        ok &= save(hitMap, args[2] + QStringLiteral("/hitmap.png"));
        ok &= save(felt, args[2] + QStringLiteral("/felt-report.png"));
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
    });
    return app.exec();
}
