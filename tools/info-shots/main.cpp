// tremorlight-info-shots OUTDIR: saves about.png, banner.png, about-you.png and local-graph-day.png /
// local-graph-month.png, each the window's own rendering (QWidget::grab), for a fixed date and a small table.

#include "FakeClock.h"
#include "FakeLinkService.h"
#include "MemorySettingsBackend.h"
#include "core/feeds/EventTable.h"
#include "core/graph/LocalAreaGraph.h"
#include "gui/graph/LocalAreaGraphWindow.h"
#include "platform/NetworkTransfer.h"
#include "ProgramParts.h"
#include "gui/info/AboutWindow.h"
#include "gui/info/SupportBanner.h"
#include "gui/info/AboutYouNotice.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>

namespace {

bool save(QWidget &w, const QString &file)
{
    w.show();
    // Let the X server map the window before it is rendered.
    QElapsedTimer waited;
    waited.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    const bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir home;

    MemorySettingsBackend settings;
    settings.values = {{QStringLiteral("LocalLat"), QStringLiteral("33")},
                       {QStringLiteral("LocalLon"), QStringLiteral("117")},
                       {QStringLiteral("Margin"), QStringLiteral("5 %")}};
    NetworkTransfer inet;
    FakeClock clock;
    ProgramParts::Platform platform;
    platform.settings = &settings;
    platform.inet = &inet;
    platform.clock = &clock;
    DataFolders::Locations paths;
    paths.documents = home.path();
    paths.appData = home.path();
    ProgramParts m(platform, paths, ServerConfig());
    m.statusModel().setUsersOnline(QStringLiteral("Users Online: 12 / 3"));

    EventTable &table = m.eventTable();
    table.setEventColumns(EventTable::ListLayout);
    const char *rows[][5] = {
        {"3.1", "2007/07/18", "13:55:10", "36.10N", "121.60W"}, {"2.4", "2007/07/18", "11:02:44", "38.80N", "122.80W"},
        {"4.6", "2007/07/18", "09:41:02", "40.30N", "124.50W"}, {"1.8", "2007/07/18", "07:15:30", "34.00N", "117.50W"},
        {"2.9", "2007/07/18", "06:10:00", "40.00N", "124.00W"}, {"5.2", "2007/07/17", "22:05:00", "45.00N", "130.00W"},
        {"3.7", "2007/07/12", "12:00:00", "41.20N", "125.10W"}, {"2.2", "2007/07/18", "02:30:00", "37.50N", "127.90W"},
        {"4.0", "2007/07/05", "18:45:00", "39.00N", "126.00W"}, {"3.3", "2007/07/18", "00:40:00", "42.00N", "128.00W"},
    };
    for (const auto &r : rows)
        table.addRow({QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]),
                      QLatin1String(r[4])});

    // The main window's icon, which the program hands to these windows.
    const QIcon icon(QStringLiteral(":/mainwindow/onoff.svg"));
    bool ok = true;
    // Nothing is clicked: the links go nowhere.
    FakeLinkService links;
    AboutWindow about(m.servers(), m.statusModel(), links);
    ok &= save(about, out + QStringLiteral("/about.png"));
    SupportBanner ad(m.servers(), links, icon);
    ok &= save(ad, out + QStringLiteral("/banner.png"));
    AboutYouNotice aboutYou(m.servers(), icon);
    ok &= save(aboutYou, out + QStringLiteral("/about-you.png"));

    LocalAreaGraphWindow graph(m.store(), m.clock(), m.eventTable(), icon);
    graph.show();
    graph.modeButton(0)->click();
    ok &= save(graph, out + QStringLiteral("/local-graph-day.png"));
    graph.modeButton(1)->click();
    ok &= save(graph, out + QStringLiteral("/local-graph-month.png"));
    return ok ? 0 : 1;
}
