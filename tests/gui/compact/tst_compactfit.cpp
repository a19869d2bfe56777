// The small windows (the three compact displays, the quake alert, the hit map and the Local Area Graph) fit
// the screen the test runs on, nothing cut off or overlapping, with texts as long as real ones. Registered
// twice, on a 1366×768 screen at scale 1 and on a 1920×1080 screen at QT_SCALE_FACTOR=2 (on_x_screen.sh).

#include "FakeAlarm.h"
#include "FakeLinkService.h"
#include "FakeWindowHub.h"
#include "TestModule.h"
#include "WindowServices.h"
#include "WindowFit.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/stores/HitMap.h"
#include "gui/alert/QuakeAlertWindow.h"
#include "gui/compact/LongTag.h"
#include "gui/compact/ShortBar.h"
#include "gui/compact/SquareBar.h"
#include "gui/graph/LocalAreaGraphWindow.h"
#include "gui/hitmap/HitMapWindow.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What a row's window needs besides the module and the hub, destroyed after it.
using Keep = std::vector<std::unique_ptr<QObject>>;

// What the alert window opens links through and plays the alarm on, kept as long as the window.
struct AlertPlugs : QObject
{
    FakeLinkService links;
    FakeAlarm alarm;
};
using Build = std::function<std::unique_ptr<QWidget>(TestModule &, FakeWindowHub &, LinkService &, Keep &)>;

qreal scale()
{
    const qreal s = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    return s > 0 ? s : 1;
}

// A day's table with places as long as the feeds write them, the strongest event on record and the world line.
void fill(TestModule &t)
{
    ProgramParts &m = t.m();
    const char *places[] = {"105 km ( 65 mi) WNW of Ferndale, CA", "12 km ( 7 mi) E of Parkfield, CA",
                            "5 km ( 3 mi) NNW of Cobb, CA"};
    const char *magnitudes[] = {"4.6", "2.3", "5.1"};
    for (int r = 0; r < 3; ++r)
        m.eventTable().addRow({QLatin1String(magnitudes[r]), "2026/12/18", "10:0" + QString::number(r) + ":00",
                               "38.8", "-122.7", "3.1", QLatin1String(places[r]), "/recenteqs/ev" + QString::number(r)});
    m.latestEvent().setLine(QStringLiteral("4.6"), QLatin1String(places[0]), QStringLiteral("10:00:00, Fri 18"), {});
    t.settings.values.insert(QStringLiteral("LastBig"), QStringLiteral("7.2"));
    t.settings.values.insert(QStringLiteral("BigPlace"), QStringLiteral("NEAR EAST COAST OF HONSHU, JAPAN"));
    t.settings.values.insert(QStringLiteral("BigTime"), QStringLiteral("05:46:23"));
    t.settings.values.insert(QStringLiteral("BigDate"), QStringLiteral("2026/03/11"));
    m.statusModel().setGlobalMonitor({QStringLiteral("Mag: 6.1  Where: NEAR COAST OF NORTHERN PERU  Time: 2026/12/18 09:12:00"),
                        QStringLiteral("https://127.0.0.1/ev"), QString()});
}

std::unique_ptr<QWidget> hitMapWindow(TestModule &t, Keep &keep, bool withList)
{
    auto *map = new HitMap(t.m().folders());
    keep.emplace_back(map);
    auto w = std::make_unique<HitMapWindow>(*map);
    if (withList)
        w->toggleList();
    return w;
}

} // namespace

class CompactFitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowFits_data();
    void windowFits();
    void textOnPicture_data();
    void textOnPicture();
};

void CompactFitTest::initTestCase()
{
    // The run is on the screen it was registered for, or the rows would check the wrong thing.
    const QScreen *s = QGuiApplication::primaryScreen();
    QVERIFY(s);
    QCOMPARE(s->geometry().size(), WindowFit::screenForScale(scale()));
}

void CompactFitTest::windowFits_data()
{
    QTest::addColumn<Build>("build");
    const QString at = QStringLiteral("scale %1: ").arg(scale());
    const auto row = [&](const char *name, Build b) { QTest::newRow(qPrintable(at + QLatin1String(name))) << b; };
    row("short bar", [](TestModule &t, FakeWindowHub &hub, LinkService &links, Keep &) {
        return std::make_unique<ShortBar>(WindowServices::compact(t.m(), t.refresh, links), hub);
    });
    row("short bar, folded", [](TestModule &t, FakeWindowHub &hub, LinkService &links, Keep &) {
        auto bar = std::make_unique<ShortBar>(WindowServices::compact(t.m(), t.refresh, links), hub);
        for (int i = 0; i < 100; ++i)
            bar->relayoutTick();
        return bar;
    });
    row("long tag", [](TestModule &t, FakeWindowHub &hub, LinkService &links, Keep &) {
        return std::make_unique<LongTag>(WindowServices::compact(t.m(), t.refresh, links), hub);
    });
    row("square bar", [](TestModule &t, FakeWindowHub &hub, LinkService &links, Keep &) {
        return std::make_unique<SquareBar>(WindowServices::compact(t.m(), t.refresh, links), hub);
    });
    row("square bar, search box open", [](TestModule &t, FakeWindowHub &hub, LinkService &links, Keep &) {
        auto bar = std::make_unique<SquareBar>(WindowServices::compact(t.m(), t.refresh, links), hub);
        QTest::keyRelease(bar.get(), Qt::Key_S);
        return bar;
    });
    row("quake alert", [](TestModule &t, FakeWindowHub &, LinkService &, Keep &keep) {
        auto plugs = std::make_unique<AlertPlugs>();
        auto w = std::make_unique<QuakeAlertWindow>(WindowServices::alertWindow(t.m(), plugs->links, plugs->alarm));
        keep.push_back(std::move(plugs));
        w->showAlert(QStringLiteral("10.0"));
        return w;
    });
    row("hit map",
        [](TestModule &t, FakeWindowHub &, LinkService &, Keep &keep) { return hitMapWindow(t, keep, false); });
    row("hit map, list open",
        [](TestModule &t, FakeWindowHub &, LinkService &, Keep &keep) { return hitMapWindow(t, keep, true); });
    row("local area graph", [](TestModule &t, FakeWindowHub &, LinkService &, Keep &) {
        return std::make_unique<LocalAreaGraphWindow>(t.m().store(), t.m().clock(), t.m().eventTable(), QIcon());
    });
}

void CompactFitTest::windowFits()
{
    QFETCH(Build, build);
    TestModule t;
    fill(t);
    FakeWindowHub hub;
    FakeLinkService links;
    Keep keep;
    const std::unique_ptr<QWidget> window = build(t, hub, links, keep);
    const QStringList problems = WindowFit::problems(window.get(), WindowFit::screenForScale(scale()));
    qInfo("%dx%d", window->width(), window->height());
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1x%2:\n").arg(window->width()).arg(window->height())
                                            + problems.join(QLatin1Char('\n'))));
}

void CompactFitTest::textOnPicture_data()
{
    QTest::addColumn<bool>("picture"); // the lower one shows an image
    QTest::addColumn<bool>("textAbove"); // the text is the upper one
    QTest::addColumn<bool>("fits");
    QTest::newRow("a number on an icon") << true << true << true;
    QTest::newRow("a text on a plain widget") << false << true << false;
    QTest::newRow("an icon on a text") << true << false << false;
}

// Only a text drawn above a picture may overlap it.
void CompactFitTest::textOnPicture()
{
    QFETCH(bool, picture);
    QFETCH(bool, textAbove);
    QFETCH(bool, fits);
    QWidget window;
    window.setFixedSize(100, 60);
    auto *lower = new QLabel(&window);
    lower->setObjectName(QStringLiteral("lower"));
    lower->setGeometry(0, 0, 40, 40);
    if (picture) {
        QPixmap image(16, 16);
        image.fill(Qt::yellow);
        lower->setPixmap(image);
    }
    auto *text = new QLabel(QStringLiteral("4.6"), &window);
    text->setObjectName(QStringLiteral("number"));
    text->setGeometry(10, 10, 40, 30);
    if (!textAbove)
        text->lower();
    const QStringList problems = WindowFit::problems(&window, QSize(1366, 768));
    QVERIFY2(problems.isEmpty() == fits, qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CompactFitTest)
#include "tst_compactfit.moc"
