// tremorlight-community: the community service the program's users-on-line count, felt reports and update
// notice talk to.
#include "server/CommunityServer.h"
#include "server/CommunityStore.h"
#include "server/ServerOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tremorlight-community"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TREMORLIGHT_VERSION));

    ServerOptions options;
    QString error;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!options.parse(arguments, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")) ? 0 : 2;
    }

    CommunityStore store(QStringLiteral("community"));
    if (!store.open(options.database, &error)) {
        std::fprintf(stderr, "tremorlight-community: %s\n", qPrintable(error));
        return 1;
    }

    CommunityServer server(options, store);
    if (!options.certificate.isEmpty()) {
        QFile certFile(options.certificate);
        QFile keyFile(options.key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tremorlight-community: cannot read the certificate or the key\n");
            return 1;
        }
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QByteArray keyText = keyFile.readAll();
        QSslKey key(keyText, QSsl::Rsa, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyText, QSsl::Ec, QSsl::Pem);
        if (certificate.isNull() || key.isNull()) {
            std::fprintf(stderr, "tremorlight-community: the certificate or the key is not valid PEM\n");
            return 1;
        }
        server.sslSetup(certificate, key);
    }
    const quint16 port = server.listen(options.address, options.port);
    if (port == 0) {
        std::fprintf(stderr, "tremorlight-community: cannot listen on %s:%u\n",
                     qPrintable(options.address.toString()), unsigned(options.port));
        return 1;
    }
    // The one line a test or a service manager reads to learn the port chosen.
    std::printf("tremorlight-community listening on %s:%u\n", qPrintable(options.address.toString()), unsigned(port));
    std::fflush(stdout);
    return app.exec();
}
