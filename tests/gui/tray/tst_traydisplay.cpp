#include "gui/tray/CloseBoxRule.h"
#include "gui/tray/TrayIcon.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>


// The tray icon on a real X server with a real tray host (trayer, an XEmbed tray), clicked with xdotool.
// Run by real_tray.sh, which gives it a virtual X server and a session bus of its own, runs
// withoutTrayHostThereIsNoTray before it starts the tray host and the other cases after, as a user's
// desktop has its tray before the program starts.
class TrayDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutTrayHostThereIsNoTray();
    void iconAppearsInTheTray();
    void menuOpensAndAnswers_data();
    void menuOpensAndAnswers();
    void hiddenNoticeShowsAtTheIcon();
    void cleanupTestCase();

private:
    bool xdotool(const QStringList &arguments);

    std::unique_ptr<TrayIcon> m_tray;
};

namespace {
constexpr int kLimitMs = 15000;
// Where the tray host's panel is: at the top left, 200 by 32 pixels (real_tray.sh starts it so).
const QRect kPanel(0, 0, 200, 32);

// The window Qt gives an icon in an XEmbed tray.
QWindow *trayIconWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget->windowHandle();
    }
    return nullptr;
}

QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::blue);
    return QIcon(pixmap);
}
} // namespace

void TrayDisplayTest::initTestCase()
{
    QVERIFY2(QApplication::platformName() == QLatin1String("xcb"),
             "needs an X server: run through tests/gui/tray/real_tray.sh");
}

void TrayDisplayTest::withoutTrayHostThereIsNoTray()
{
    // Nothing on this X server holds the tray selection yet: the close box must then ask to quit.
    QVERIFY(!TrayIcon::trayAvailable());
}

void TrayDisplayTest::iconAppearsInTheTray()
{
    QTRY_VERIFY_WITH_TIMEOUT(TrayIcon::trayAvailable(), kLimitMs);
    m_tray = std::make_unique<TrayIcon>(programIcon());
    m_tray->setLatestMagnitude(QStringLiteral("6.3"));
    m_tray->show();
    QVERIFY(m_tray->isShown());
    // Qt does not map the icon's window itself: it shows once the tray host has taken it in and mapped it.
    QWindow *window = trayIconWindow();
    QVERIFY2(window, "no window of the tray icon");
    QTRY_VERIFY_WITH_TIMEOUT(window->isExposed(), kLimitMs);
    // In the panel, along the top edge of the screen.
    const QRect place = m_tray->systemIcon().geometry();
    QVERIFY2(!place.isEmpty() && kPanel.contains(place),
             qPrintable(QStringLiteral("icon at %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width())
                            .arg(place.height())));
}

void TrayDisplayTest::menuOpensAndAnswers_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("Refresh now") << int(TrayIcon::Entry::RefreshNow) << QByteArray(SIGNAL(refreshRequested()));
    QTest::newRow("Auto refresh") << int(TrayIcon::Entry::AutoRefresh) << QByteArray(SIGNAL(autoRefreshToggled(bool)));
    QTest::newRow("Quit") << int(TrayIcon::Entry::Quit) << QByteArray(SIGNAL(quitRequested()));
}

void TrayDisplayTest::menuOpensAndAnswers()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, signal);
    QVERIFY2(m_tray && trayIconWindow(), "the icon is not in the tray");
    QTRY_VERIFY_WITH_TIMEOUT(trayIconWindow()->isExposed(), kLimitMs);
    QSignalSpy chosen(m_tray.get(), signal.constData());
    QMenu *menu = m_tray->menu();
    QVERIFY(!menu->isVisible());

    // A right click on the icon in the tray opens the menu there.
    const QPoint icon = m_tray->systemIcon().geometry().center();
    QVERIFY(xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y())}));
    QVERIFY(xdotool({"click", "3"}));
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kLimitMs);
    QVERIFY(QTest::qWaitForWindowExposed(menu, kLimitMs));

    const QPoint item = menu->mapToGlobal(menu->actionGeometry(m_tray->action(TrayIcon::Entry(entry))).center());
    QVERIFY(xdotool({"mousemove", QString::number(item.x()), QString::number(item.y())}));
    QVERIFY(xdotool({"click", "1"}));
    QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 1, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kLimitMs);
}

void TrayDisplayTest::hiddenNoticeShowsAtTheIcon()
{
    QVERIFY2(m_tray && trayIconWindow(), "the icon is not in the tray");
    QVERIFY(m_tray->systemIcon().supportsMessages());
    m_tray->tellHidden();
    // The tray's balloon is a window of its own that carries the text.
    QWidget *balloon = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((balloon = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), "QBalloonTip") == 0)
                return widget;
        }
        return static_cast<QWidget *>(nullptr);
    }()) != nullptr, kLimitMs);
    QStringList texts;
    for (const QLabel *label : balloon->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.join(QLatin1Char('|')).contains(CloseBoxRule::hiddenNotice()), qPrintable(texts.join('|')));
}

void TrayDisplayTest::cleanupTestCase()
{
    m_tray.reset();
}

bool TrayDisplayTest::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kLimitMs)) {
        tool.kill();
        tool.waitForFinished(5000);
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QTEST_MAIN(TrayDisplayTest)
#include "tst_traydisplay.moc"
