// A notification service for the end-to-end checks: takes org.freedesktop.Notifications on the session bus
// (DBUS_SESSION_BUS_ADDRESS, the check's own bus) and writes one line per Notify call to the file given:
// "summary<TAB>urgency<TAB>actions". "ready" goes to standard output once the name is taken.
#include "RecordingNotificationServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: notification_recorder LOGFILE\n");
        return 2;
    }
    const QString logPath = QString::fromLocal8Bit(argv[1]);
    RecordingNotificationServer server(QDBusConnection::sessionBus());
    if (!server.registerOnBus()) {
        std::fprintf(stderr, "the notification service name is taken or there is no bus\n");
        return 1;
    }
    QObject::connect(&server, &RecordingNotificationServer::notified, &app, [&server, logPath] {
        const RecordingNotificationServer::Call call = server.calls().last();
        QFile log(logPath);
        if (!log.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream out(&log);
        out << call.summary << '\t' << call.hints.value(QStringLiteral("urgency")).toInt() << '\t'
            << call.actions.join(u',') << '\n';
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
