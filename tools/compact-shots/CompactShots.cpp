// Pictures of the three compact displays showing a fixture event, for looking at them without a desktop.
// Usage: compact_shots OUTPUT_FOLDER [zoom]   (run under xvfb-run -a; see scripts/screenshots.sh)
// With "zoom" each picture also gets a copy magnified three times, to look at the small controls.

#include "FakeLinkService.h"
#include "FakeRefreshControl.h"
#include "MemorySettingsBackend.h"
#include "FakeWindowHub.h"
#include "WindowServices.h"
#include "core/status/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "platform/SystemClock.h"
#include "platform/NetworkTransfer.h"
#include "ProgramParts.h"
#include "gui/compact/ShortBar.h"
#include "gui/compact/SquareBar.h"
#include "gui/compact/LongTag.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Where the pictures go, and whether each also gets its magnified copy.
struct Output
{
    QString folder;
    bool zoom = false;
};

bool save(QWidget &w, const Output &out, const QString &name)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not exposed: %s\n", qPrintable(name));
    QTest::qWait(50);
    const QString file = out.folder + QLatin1Char('/') + name;
    const QImage picture = w.grab().toImage();
    bool ok = picture.save(file);
    if (out.zoom) {
        QString zoomed = file;
        zoomed.replace(QStringLiteral(".png"), QStringLiteral("-x3.png"));
        ok &= picture.scaled(picture.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(zoomed);
    }
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

void fill(ProgramParts &m)
{
    const char *rows[][3] = {{"4.6", "2026/12/18", "10:00:00"}, {"2.3", "2026/12/18", "09:41:12"},
                             {"5.1", "2026/12/17", "22:03:40"}, {"1.8", "2026/12/17", "20:15:09"}};
    const char *places[] = {"5 km ( 3 mi) NNW of Cobb, CA", "12 km ( 7 mi) E of Parkfield, CA",
                            "40 km ( 25 mi) SW of Ferndale, CA", "3 km ( 2 mi) S of Anza, CA"};
    for (int r = 0; r < 4; ++r)
        m.eventTable().addRow({QLatin1String(rows[r][0]), QLatin1String(rows[r][1]), QLatin1String(rows[r][2]), "38.8",
                               "-122.7", "3.1", QLatin1String(places[r]), "/recenteqs/ev" + QString::number(r)});
    m.latestEvent().setLine(QStringLiteral("4.6"), QLatin1String(places[0]), QStringLiteral("10:00:00, Fri 18"), {});
    m.statusModel().setGlobalMonitor({QStringLiteral("Mag: 6.1  Where: NEAR COAST OF PERU  Time: 2026/12/18 09:12:00"),
                        QStringLiteral("https://127.0.0.1/ev"), QString()});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremorlight"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    const Output out{folder, argc > 2 && QLatin1String(argv[2]) == QLatin1String("zoom")};
    QDir().mkpath(folder);

    QTemporaryDir home;
    MemorySettingsBackend settings;
    NetworkTransfer inet(1000);
    SystemClock clock;
    ProgramParts::Platform platform;
    platform.settings = &settings;
    platform.inet = &inet;
    platform.clock = &clock;
    DataFolders::Locations paths;
    paths.documents = home.path();
    paths.appData = home.path();
    paths.shareFolder = home.path();
    ProgramParts m(platform, paths, ServerConfig());
    m.programExit().setExitFunction([] {});
    fill(m);
    // Nothing is refreshed or opened while the pictures are taken: the bars switch the refresh timer as they
    // load (a zone is set), so they get a stand-in that fetches nothing.
    FakeRefreshControl refresh;
    FakeLinkService links;
    const CompactDisplay::Services services = WindowServices::compact(m, refresh, links);
    FakeWindowHub hub;
    bool ok = true;

    {
        ShortBar bar(services, hub);
        ok &= save(bar, out, QStringLiteral("shortbar.png"));
        m.settings().set(LiveSettings::Color0, QStringLiteral("7"));
        m.settings().set(LiveSettings::Color1, QStringLiteral("4"));
        m.settings().set(LiveSettings::Color2, QStringLiteral("6"));
        m.settings().setTicked(LiveSettings::Colorize, true);
        bar.layoutShortBar();
        QMouseEvent pass(QEvent::MouseMove, QPointF(20, 3), bar.panel()->mapToGlobal(QPointF(20, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar.panel(), &pass);
        ok &= save(bar, out, QStringLiteral("shortbar-colorized.png"));
        for (int i = 0; i < 100; ++i)
            bar.relayoutTick();
        ok &= save(bar, out, QStringLiteral("shortbar-folded.png"));
    }
    {
        m.settings().setTicked(LiveSettings::Colorize, false);
        settings.write(QStringLiteral("LastBig"), QStringLiteral("7.2"));
        settings.write(QStringLiteral("BigPlace"), QStringLiteral("NEAR EAST COAST OF HONSHU, JAPAN"));
        settings.write(QStringLiteral("BigTime"), QStringLiteral("05:46:23"));
        settings.write(QStringLiteral("BigDate"), QStringLiteral("2026/03/11"));
        LongTag tag(services, hub);
        ok &= save(tag, out, QStringLiteral("longtag.png"));
        m.settings().setTicked(LiveSettings::Colorize, true);
        tag.layoutLongTag();
        ok &= save(tag, out, QStringLiteral("longtag-colorized.png"));
    }
    {
        SquareBar squares(services, hub);
        ok &= save(squares, out, QStringLiteral("squarebar.png"));
        squares.ageTick();
        squares.ageTick();
        ok &= save(squares, out, QStringLiteral("squarebar-aged.png"));
        m.latestEvent().setLine(QStringLiteral("9.3"), QStringLiteral("80 km ( 50 mi) W of Somewhere, AK"),
                                QStringLiteral("11:00:00, Fri 18"), {});
        squares.redrawTick();
        QTest::keyRelease(&squares, Qt::Key_S);
        ok &= save(squares, out, QStringLiteral("squarebar-search.png"));
    }
    return ok ? 0 : 1;
}
