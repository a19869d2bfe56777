// Grabs the Last Events window after one refresh of a fixture page and the Settings dialog as PNG files.
#include "TestModule.h"

#include "alerts/LatestEventLine.h"
#include "feeds/EventTable.h"
#include "feeds/RefreshControl.h"
#include "windows/WindowHub.h"
#include "windows/main/frmRecords.h"
#include "windows/settings/conffrm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QStandardItemModel>
#include <QMouseEvent>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

// A refresh that reads the fixture's rows as a scanner would have cut them from the page.
class FixtureRefresh : public RefreshControl
{
public:
    // Keeps a reference to the module, which must outlive this object; the fixture file is not
    // opened until a refresh.
    FixtureRefresh(Module1 &m, QString fixture) : m(m), m_fixture(std::move(fixture)) {}
    // Fills the table and then the texts drawn from it, ignoring the argument. If the fixture
    // can't be opened, it returns early and leaves table, status and timer state as they were.
    void RefreshEvents(int) override
    {
        QFile file(m_fixture);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        EventTable &table = m.eventTable();
        // The columns are laid out before any row is added.
        table.SetEventColumns(EventTable::ListLayout);
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList cells = in.readLine().split(QLatin1Char('|'));
            // Skips blank and short lines; the code below reads cells up to index 6.
            if (cells.size() < 8)
                continue;
            table.addRow(cells);
            // True just after the first row goes into an empty table, so the top row supplies the
            // latest event line and later rows leave it alone.
            if (table.rows() == 1)
                m.latestEvent().setLine(cells[0], cells[6], cells[2] + QStringLiteral(", Wed 18"), cells[1]);
        }
        // A fixed time keeps the picture the same from run to run; it agrees with the default time
        // of FakeClock.
        m.setStatus(2, QStringLiteral("Last Refresh: 14:23:05"));
        m.setCaption(table.cell(0, 0) + QStringLiteral(" - Tremorlight - Last Events"));
        // No real timer runs; the flag only makes the refresh report itself as active.
        m_active = true;
    }
    void startTimer() override { m_active = true; }
    void stopTimer() override { m_active = false; }
    bool timerActive() const override { return m_active; }

private:
    Module1 &m;
    QString m_fixture;
    bool m_active = false;
};

// Lets the main window reach the one other window that exists here, the settings dialog; requests
// for the rest do nothing.
class ScreenshotHub : public WindowHub
{
public:
    void showMainWindow() override {}
    QWidget *mainWindow() override { return nullptr; }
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
    void showHitMap() override {}
    void hideHitMap() override {}
    bool hitMapVisible() const override { return false; }
    void showShortBar() override {}
    void showLongTag() override {}
    void unloadLongTag() override {}
    void showSquareBar() override {}
    void layoutActiveBar() override {}
    void raiseSettingsButton() override {}
    void showAbout() override {}
    void showLocalGraph() override {}
    void openFeltReport(bool, const QString &) override {}
    void setAutoRefresh(bool) override {}
    bool autoRefresh() const override { return false; }
    // Not owned. It stays null until main() has built the dialog, which is why showing and hiding
    // check it.
    conffrm *dialog = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so two real ones make 3.
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: screenshot_windows FIXTURE OUTPUT_FOLDER [dark]\n";
        return 2;
    }
    // Fixes number and date formats whatever the machine's own locale, before any window is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A third argument "dark" shows the windows under a dark desktop palette.
    if (args.value(3) == QLatin1String("dark")) {
        // Set before the windows exist, so they are created with these colors.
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
        // Setting a color without a group covers the disabled state too, so these dimmer ones must
        // come after the general ones.
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
        QApplication::setPalette(dark);
    }
    TestModule t;
    Module1 &m = t.m();
    FixtureRefresh refresh(m, args[1]);
    ScreenshotHub hub;
    // Nine columns to match the headers; the sample row fills the first six and leaves the others
    // empty.
    QStandardItemModel history(0, 9);
    history.setHorizontalHeaderLabels({"Magnitude", "Date", "Time", "Latitude", "Longitude", "Depth (km)", "Distance",
                                       "State", "Source"});
    history.appendRow({new QStandardItem("2.7"), new QStandardItem("07/17/2007"), new QStandardItem("22:10:31"),
                       new QStandardItem("34.05"), new QStandardItem("-117.68"), new QStandardItem("8.1")});
    // The module gets plain pointers to these local objects, which live until main() returns.
    m.refresh = &refresh;
    m.historyList = &history;
    // Declared after the refresh, hub and history objects, so the windows are destroyed before the
    // things they use.
    std::unique_ptr<conffrm> dialog;
    std::unique_ptr<frmRecords> main;
    // Both handlers must be connected before LoadSettings: the code after it uses main and dialog
    // without a check, so the signals have to have built them by then.
    QObject::connect(&m, &Module1::settingsDialogNeeded, &m, [&] {
        dialog = std::make_unique<conffrm>(m, &hub);
        hub.dialog = dialog.get();
    });
    QObject::connect(&m, &Module1::mainWindowNeeded, &m, [&](bool grid) {
        main = std::make_unique<frmRecords>(m, &hub);
        main->setGridLines(grid);
    });
    // Replaces the whole settings map, and must come before LoadSettings reads it.
    t.settings.values = {{"Area", "Los Angeles"}, {"Grid", "1"}, {"EnableLog", "1"}, {"Color0", "2"},
                         {"Color1", "12"},        {"Color2", "7"}, {"Colorize", "1"}, {"EnableAlarmSound", "1"}};
    m.LoadSettings();
    main->show();
    // Auto refresh on: one refresh of the fixture.
    main->findChild<QAction *>(QStringLiteral("Button1"))->trigger();
    m.setGlobalMonitor({QStringLiteral("Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00:41"), QString(), QString()});
    dialog->showModeless();
    // Creates missing parent folders too; saving a picture does not create its folder.
    QDir().mkpath(args[2]);
    // The delay lets the event loop lay out and paint the windows first. It starts counting here,
    // but the code runs only once app.exec() is handling events.
    QTimer::singleShot(400, &app, [&] {
        // Saved before the marks are switched on, so this picture shows the plain window.
        main->grab().save(args[2] + QStringLiteral("/last-events.png"));
        dialog->grab().save(args[2] + QStringLiteral("/settings.png"));
        // The hidden marks as the user calls them up: users on line (U), heartbeat (F10), the logo.
        m.setUsersOnline(QStringLiteral("Users Online: 12/345"));
        QTest::keyClick(main.get(), Qt::Key_U);
        QTest::keyClick(main.get(), Qt::Key_F10);
        main->flipHeartbeat();
        const QPoint logo(600, 100);
        // A made-up move with no button pressed puts the pointer over the logo without touching
        // the real mouse. sendEvent delivers it at once, so the next grab shows its effect.
        QMouseEvent move(QEvent::MouseMove, logo, main->mapToGlobal(logo), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main->centralWidget(), &move);
        main->grab().save(args[2] + QStringLiteral("/last-events-marks.png"));
        // Ends app.exec() with code 0 once the last picture has been written.
        QApplication::exit(0);
    });
    return app.exec();
}
