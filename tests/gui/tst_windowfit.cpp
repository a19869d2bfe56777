// Each window at its default size on the real screen of an X server: 1366×768 at scale 1, 1920×1080 at
// QT_SCALE_FACTOR=2. Nothing may be cut off, overlap or lack room for its text, and the window must fit the screen.
#include "FakeAlarm.h"
#include "ServiceRecorder.h"
#include "FakeHitSink.h"
#include "FakeLinkService.h"
#include "TestModule.h"
#include "WindowFit.h"
#include "WindowServices.h"
#include "FakeVendor.h"

#include "core/online/LinkOpener.h"
#include "core/online/VendorProtocol.h"
#include "gui/felt/FeltReportWindow.h"
#include "gui/info/AboutWindow.h"
#include "gui/info/AboutYouNotice.h"
#include "gui/info/SupportBanner.h"
#include "gui/info/UpdateNotice.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/SettingsDialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// What the main window and the Settings dialog drive besides the module; none of it is used here.
struct Subsystems
{
    FakeAlarm alarm;
    ServiceRecorder log;
    FakeHitSink hits;
    FakeLinkService links;
    FakeVendor vendor;
    ServiceRecorder snapshot;
};

using Maker = std::function<std::unique_ptr<QWidget>(TestModule &, Subsystems &)>;

QIcon testIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkRed);
    return QIcon(pixmap);
}

std::unique_ptr<QWidget> feltReport(TestModule &t, bool summary)
{
    ProgramParts &m = t.m();
    // The services the window talks to go with it.
    auto *vendor = new VendorProtocol(m.makeVendorProtocol());
    auto *links = new LinkOpener(m.linkServices(t.links));
    auto w = std::make_unique<FeltReportWindow>(
        FeltReport::Services{m.store(), m.servers(), m.clock(), m.identity(), *vendor}, *links, t.fakeInet);
    vendor->setParent(w.get());
    links->setParent(w.get());
    w->setMessageHandler([](const QString &) {});
    if (summary)
        w->openSummary(QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45"));
    else
        w->openForReport(QStringLiteral("4.5-07:18:2007-12:34:56-34.12--118.45"));
    return w;
}

qreal screenScale()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

} // namespace

Q_DECLARE_METATYPE(Maker)

class WindowFitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fits_data();
    void fits();

};

void WindowFitTest::initTestCase()
{
    // The run must have the screen it is meant for, or a pass would prove nothing.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const qreal scale = screenScale();
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), WindowFit::screenForScale(scale));
}

void WindowFitTest::fits_data()
{
    QTest::addColumn<Maker>("make");
    const QString scale = QStringLiteral(", scale %1").arg(screenScale());
    const auto row = [&scale](const char *name, Maker make) {
        QTest::newRow(qPrintable(QLatin1String(name) + scale)) << make;
    };
    row("main window", [](TestModule &t, Subsystems &s) {
        return std::make_unique<MainWindow>(WindowServices::mainWindow(t.m(), t.refresh, s.links, s.vendor, s.snapshot),
                                            *t.alert);
    });
    row("settings dialog", [](TestModule &t, Subsystems &s) {
        return std::make_unique<SettingsDialog>(
            WindowServices::settingsDialog(t.m(), t.refresh, s.alarm, s.log, s.hits, s.links));
    });
    row("felt report, questionnaire", [](TestModule &t, Subsystems &) { return feltReport(t, false); });
    row("felt report, summary", [](TestModule &t, Subsystems &) { return feltReport(t, true); });
    row("about window", [](TestModule &t, Subsystems &s) {
        return std::make_unique<AboutWindow>(t.m().servers(), t.m().statusModel(), s.links);
    });
    row("support banner", [](TestModule &t, Subsystems &s) {
        return std::make_unique<SupportBanner>(t.m().servers(), s.links, testIcon());
    });
    row("about you notice",
        [](TestModule &t, Subsystems &) { return std::make_unique<AboutYouNotice>(t.m().servers(), testIcon()); });
    row("update notice",
        [](TestModule &, Subsystems &) -> std::unique_ptr<QWidget> { return UpdateNotice::box(nullptr); });
}

void WindowFitTest::fits()
{
    QFETCH(Maker, make);
    TestModule t;
    Subsystems subsystems;
    t.m().statusModel().setUsersOnline(QStringLiteral("Users Online: 12/345"));
    std::unique_ptr<QWidget> w = make(t, subsystems);
    // A window nobody sized opens at its size hint.
    const QSize defaultSize = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Checked as the user sees it: shown, and everything the showing asked for done.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QStringList problems = WindowFit::problems(w.get(), screen);
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    qInfo("%s: default %dx%d logical, shown %dx%d, least %dx%d", QTest::currentDataTag(), defaultSize.width(),
          defaultSize.height(), w->width(), w->height(), least.width(), least.height());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // The default size itself fits: nobody has to shrink the window to see it whole.
    QVERIFY2(defaultSize.width() <= screen.width() && defaultSize.height() <= screen.height() - 32,
             qPrintable(QStringLiteral("default %1x%2").arg(defaultSize.width()).arg(defaultSize.height())));
}

QTEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
