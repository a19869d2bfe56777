#include "gui/tray/CloseBoxRule.h"
#include "gui/tray/TrayIcon.h"
#include "gui/tray/TrayIconPicture.h"

#include <QSignalSpy>
#include <QtTest>

// The tray icon's menu, picture and tooltip, and the close box's rule (offscreen: no tray needed).
class TrayIconTest : public QObject
{
    Q_OBJECT
private slots:
    void menuLists();
    void menuEntryEmits_data();
    void menuEntryEmits();
    void autoRefreshShowsTheSwitch();
    void clickOnTheIconShowsTheEvents();
    void magnitudeOnTheIcon_data();
    void magnitudeOnTheIcon();
    void noMagnitudeShowsTheProgramIcon_data();
    void noMagnitudeShowsTheProgramIcon();
    void tooltip();
    void closeBox_data();
    void closeBox();
};

namespace {
QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::blue);
    return QIcon(pixmap);
}

int countPixels(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

void TrayIconTest::menuLists()
{
    TrayIcon tray(programIcon());
    QStringList texts;
    for (QAction *action : tray.menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{"Show Last Events", "Refresh now", "Auto refresh", "-", "Settings", "Quit"}));
    QVERIFY(tray.action(TrayIcon::Entry::AutoRefresh)->isCheckable());
    QCOMPARE(tray.systemIcon().contextMenu(), tray.menu());
}

void TrayIconTest::menuEntryEmits_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("Show Last Events") << int(TrayIcon::Entry::ShowLastEvents)
                                      << QByteArray(SIGNAL(showEventsRequested()));
    QTest::newRow("Refresh now") << int(TrayIcon::Entry::RefreshNow) << QByteArray(SIGNAL(refreshRequested()));
    QTest::newRow("Auto refresh") << int(TrayIcon::Entry::AutoRefresh) << QByteArray(SIGNAL(autoRefreshToggled(bool)));
    QTest::newRow("Settings") << int(TrayIcon::Entry::Settings) << QByteArray(SIGNAL(settingsRequested()));
    QTest::newRow("Quit") << int(TrayIcon::Entry::Quit) << QByteArray(SIGNAL(quitRequested()));
}

void TrayIconTest::menuEntryEmits()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, signal);
    TrayIcon tray(programIcon());
    const QList<QByteArray> all{SIGNAL(showEventsRequested()), SIGNAL(refreshRequested()),
                                SIGNAL(autoRefreshToggled(bool)), SIGNAL(settingsRequested()),
                                SIGNAL(quitRequested())};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray &each : all)
        spies.push_back(std::make_unique<QSignalSpy>(&tray, each.constData()));

    // Chosen in the open menu, as the user does: the entry under the pointer and a click.
    QMenu *menu = tray.menu();
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction *action = tray.action(TrayIcon::Entry(entry));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(spies[i]->size(), all[i] == signal ? 1 : 0);
}

void TrayIconTest::autoRefreshShowsTheSwitch()
{
    TrayIcon tray(programIcon());
    QSignalSpy toggled(&tray, &TrayIcon::autoRefreshToggled);
    QAction *autoRefresh = tray.action(TrayIcon::Entry::AutoRefresh);
    tray.setAutoRefresh(true);
    QVERIFY(autoRefresh->isChecked());
    QVERIFY(toggled.isEmpty()); // the program's own state is no user's choice
    autoRefresh->trigger();
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.first().at(0).toBool(), false);
    autoRefresh->trigger();
    QCOMPARE(toggled.last().at(0).toBool(), true);
    tray.setAutoRefresh(false);
    QVERIFY(!autoRefresh->isChecked());
    QCOMPARE(toggled.size(), 2);
}

void TrayIconTest::clickOnTheIconShowsTheEvents()
{
    TrayIcon tray(programIcon());
    QSignalSpy shown(&tray, &TrayIcon::showEventsRequested);
    emit tray.systemIcon().activated(QSystemTrayIcon::Trigger);
    QCOMPARE(shown.size(), 1);
    emit tray.systemIcon().activated(QSystemTrayIcon::Context); // the menu opens; nothing else
    QCOMPARE(shown.size(), 1);
}

void TrayIconTest::magnitudeOnTheIcon_data()
{
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("small, green") << "1.9" << "1.9" << QColor(46, 160, 67);
    QTest::newRow("at 3, yellow") << "3.0" << "3.0" << QColor(240, 200, 40);
    QTest::newRow("moderate, orange") << " 5.4 " << "5.4" << QColor(240, 130, 20);
    QTest::newRow("strong, red") << "6.3" << "6.3" << QColor(200, 30, 30);
    QTest::newRow("two decimals rounded") << "4.96" << "5.0" << QColor(240, 200, 40);
    QTest::newRow("no room for a decimal from 10") << "10.2" << "10" << QColor(200, 30, 30);
}

void TrayIconTest::magnitudeOnTheIcon()
{
    QFETCH(QString, magnitude);
    QFETCH(QString, label);
    QFETCH(QColor, ground);
    QCOMPARE(TrayIconPicture::label(magnitude.toDouble()), label);
    const QImage picture = TrayIconPicture::draw(magnitude, 32);
    QCOMPARE(picture.size(), QSize(32, 32));
    // Mostly the strength's colour, with the number written across it in a colour of its own.
    QCOMPARE(picture.pixelColor(16, 2), ground);
    QVERIFY(countPixels(picture, ground) > 32 * 32 / 3);
    const QColor ink = ground.lightnessF() > 0.55 ? QColor(Qt::black) : QColor(Qt::white);
    QVERIFY(countPixels(picture, ink) > 10);

    TrayIcon tray(programIcon());
    tray.setLatestMagnitude(magnitude);
    QCOMPARE(tray.latestMagnitude(), magnitude.trimmed());
    const QImage shown = tray.systemIcon().icon().pixmap(32, 32).toImage().convertToFormat(picture.format());
    QCOMPARE(shown, picture);
}

void TrayIconTest::noMagnitudeShowsTheProgramIcon_data()
{
    QTest::addColumn<QString>("magnitude");
    QTest::newRow("empty") << "";
    QTest::newRow("not a number") << "n/a";
}

void TrayIconTest::noMagnitudeShowsTheProgramIcon()
{
    QFETCH(QString, magnitude);
    TrayIcon tray(programIcon());
    tray.setLatestMagnitude(QStringLiteral("6.3"));
    tray.setLatestMagnitude(magnitude);
    QVERIFY(TrayIconPicture::draw(magnitude, 32).isNull());
    const QImage shown = tray.systemIcon().icon().pixmap(32, 32).toImage();
    QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::blue));
}

void TrayIconTest::tooltip()
{
    TrayIcon tray(programIcon());
    const QString text = QStringLiteral("Tremorlight\nM 6.3 \u2014 Honshu\nUpdated 5 min ago");
    tray.setToolTip(text);
    QCOMPARE(tray.toolTip(), text);
    QCOMPARE(tray.systemIcon().toolTip(), text);
}

void TrayIconTest::closeBox_data()
{
    QTest::addColumn<bool>("toldBefore");
    QTest::addColumn<QList<bool>>("trayShown"); // at each press of the close box
    QTest::addColumn<QList<int>>("outcomes");
    using O = CloseBoxRule::Outcome;
    QTest::newRow("with a tray: told the first time only")
        << false << QList<bool>{true, true, true} << QList<int>{int(O::HideToTrayAndTell), int(O::HideToTray), int(O::HideToTray)};
    QTest::newRow("told in an earlier run: hides quietly") << true << QList<bool>{true} << QList<int>{int(O::HideToTray)};
    QTest::newRow("without a tray: asks every time")
        << false << QList<bool>{false, false} << QList<int>{int(O::AskToQuit), int(O::AskToQuit)};
    QTest::newRow("tray appears later: told at the first hiding")
        << false << QList<bool>{false, true, true} << QList<int>{int(O::AskToQuit), int(O::HideToTrayAndTell), int(O::HideToTray)};
    QTest::newRow("tray goes away: asks again")
        << false << QList<bool>{true, false} << QList<int>{int(O::HideToTrayAndTell), int(O::AskToQuit)};
}

void TrayIconTest::closeBox()
{
    QFETCH(bool, toldBefore);
    QFETCH(QList<bool>, trayShown);
    QFETCH(QList<int>, outcomes);
    CloseBoxRule rule(toldBefore);
    QList<int> seen;
    for (bool shown : trayShown)
        seen << int(rule.closeBoxPressed(shown));
    QCOMPARE(seen, outcomes);
    QCOMPARE(rule.told(), toldBefore || trayShown.contains(true));
}

QTEST_MAIN(TrayIconTest)
#include "tst_trayicon.moc"
