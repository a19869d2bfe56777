// Start-up as a user sees it: the program started on a fresh account of its own (an empty one, one with a
// 1,000,000-line history.dat, one with a 100,000-hit hitmap.dat), timed from the start of the process until
// the main window is shown on the screen (exposed). Run under an X server (xvfb-run -a ...):
//   bench_startup [RUNS]
// The median and the fastest of RUNS starts per account, and each median over the empty account's.
#include "app/Application.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int child(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationName(QStringLiteral("Tremorlight"));
    QApplication::setQuitOnLastWindowClosed(false);
    Application app;
    app.start();
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits("MainWindow") && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) {
                std::fputs("mapped\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
    });
    poll.start();
    return QApplication::exec();
}

void writeLines(const QString &path, int count, QByteArray (*line)(int))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        chunk += line(i) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

QByteArray historyLine(int i)
{
    return QStringLiteral("%1.%2,2007/07/%3,06:%4:04,34.%5,-117.%6,%7.0,%8 km NNW of Banning Pass; CA,"
                          "http://earthquake.example/recenteqs/Quakes/ci%9.html")
        .arg(1 + (i * 7919) % 7).arg(i % 10).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(i % 1000).arg(i % 97).arg(i % 30).arg((i * 31) % 977).arg(10000000 + i)
        .toUtf8();
}

QByteArray hitLine(int i)
{
    return QStringLiteral("%1.%2,2007/07/11,06:%3:04,%4.5,%5.25,10,%6 km SSW of Somewhere, Fiji")
        .arg(1 + i % 8).arg(i % 10).arg(i % 60).arg(i % 170 - 85).arg(i % 359 - 179).arg(i % 300)
        .toUtf8();
}

struct Account
{
    const char *name;
    int historyLines;
    int hits;
};

// Milliseconds of each start.
QList<double> startTimes(const QString &program, const Account &account, int runs)
{
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config");
    const QString data = home + QStringLiteral("/.local/share");
    const QString runtime = work.filePath(QStringLiteral("run"));
    QDir().mkpath(config + QStringLiteral("/Quillmere"));
    QDir().mkpath(home + QStringLiteral("/Documents/Tremorlight"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        QFile settings(config + QStringLiteral("/Quillmere/Tremorlight.conf"));
        settings.open(QIODevice::WriteOnly);
        settings.write("[General]\nRunTime=4\nad=\" 4\"\n");
        // Every server on a closed loopback port: no start-up download leaves the machine.
        QFile servers(config + QStringLiteral("/Quillmere/Tremorlight-servers.conf"));
        servers.open(QIODevice::WriteOnly);
        servers.write("[Servers]\n");
        for (const char *key : {"pasadena", "usgs_wr", "pnsn", "aeic", "utah", "ceri", "lcsn", "neic", "prsn", "emsc",
                                "vendor", "maps", "encyclopedia", "websearch"})
            servers.write(QByteArray(key) + "=http://127.0.0.1:9\n");
    }
    if (account.historyLines > 0)
        writeLines(home + QStringLiteral("/Documents/Tremorlight/history.dat"), account.historyLines, historyLine);
    if (account.hits > 0)
        writeLines(data + QStringLiteral("/Quillmere/Tremorlight/hitmap.dat"), account.hits, hitLine);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        p.start(program, {QStringLiteral("--child")});
        bool mapped = false;
        while (!mapped && p.waitForReadyRead(60000))
            mapped = p.readAllStandardOutput().contains("mapped");
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        p.waitForFinished(10000);
        if (!mapped) {
            std::fprintf(stderr, "%s: no main window (%s)\n", account.name, p.readAllStandardError().constData());
            continue;
        }
        times << ms;
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const Account accounts[] = {{"empty files", 0, 0}, {"1,000,000-line history", 1000000, 0}, {"100,000 hits", 0, 100000}};
    double empty = 0;
    std::printf("| account | median ms | fastest ms | median / empty |\n|---|---:|---:|---:|\n");
    for (const Account &a : accounts) {
        QList<double> t = startTimes(QCoreApplication::applicationFilePath(), a, runs);
        if (t.isEmpty())
            return 1;
        std::sort(t.begin(), t.end());
        const double median = t[t.size() / 2];
        if (empty == 0)
            empty = median;
        std::printf("| %s | %.0f | %.0f | %.2fx |\n", a.name, median, t.first(), median / empty);
        std::fflush(stdout);
    }
    return 0;
}
