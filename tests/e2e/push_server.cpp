// A push service for the end-to-end checks: a WebSocket server on 127.0.0.1 that sends every client the
// messages dropped into a folder (OUTBOX/*.json, in name order, each renamed to .sent once sent). Writes
// "port N" to standard output when listening, "client" for each client and "sent NAME" for each message.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: push_server OUTBOX\n");
        return 2;
    }
    const QDir outbox(QString::fromLocal8Bit(argv[1]));
    QWebSocketServer server(QStringLiteral("push check"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QList<QPointer<QWebSocket>> clients;
    QObject::connect(&server, &QWebSocketServer::newConnection, &app, [&] {
        while (QWebSocket *s = server.nextPendingConnection()) {
            clients << s;
            std::printf("client\n");
            std::fflush(stdout);
        }
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        bool connected = false;
        for (const QPointer<QWebSocket> &s : std::as_const(clients))
            connected = connected || (s && s->state() == QAbstractSocket::ConnectedState);
        if (!connected)
            return;
        const QStringList names = outbox.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            QFile f(outbox.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString message = QString::fromUtf8(f.readAll().trimmed());
            f.close();
            for (const QPointer<QWebSocket> &s : std::as_const(clients))
                if (s)
                    s->sendTextMessage(message);
            QFile::rename(f.fileName(), f.fileName() + QStringLiteral(".sent"));
            std::printf("sent %s\n", qPrintable(name));
            std::fflush(stdout);
        }
    });
    poll.start(50);
    std::printf("port %d\n", int(server.serverPort()));
    std::fflush(stdout);
    return app.exec();
}
