#include "server/ServerOptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

bool readCount(const QCommandLineParser &p, const QString &name, int min, int max, int *out, QString *error)
{
    if (!p.isSet(name))
        return true;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < min || v > max) {
        *error = QStringLiteral("--%1: a whole number from %2 to %3").arg(name).arg(min).arg(max);
        return false;
    }
    *out = v;
    return true;
}

} // namespace

bool ServerOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("The community service of Tremorlight: users on line, felt "
                                               "reports and the update notice."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("listen"), QStringLiteral("Address and port to listen on (port 0: any free port)."),
         QStringLiteral("ADDRESS:PORT"), QStringLiteral("127.0.0.1:8642")},
        {QStringLiteral("database"),
         QStringLiteral("sqlite:PATH or postgresql://[user@][host][:port]/database[?host=SOCKET-FOLDER]."),
         QStringLiteral("URL")},
        {QStringLiteral("version-file"), QStringLiteral("File whose number version.txt serves."),
         QStringLiteral("PATH")},
        {QStringLiteral("certificate"), QStringLiteral("TLS certificate (PEM); needs --key."), QStringLiteral("PATH")},
        {QStringLiteral("key"), QStringLiteral("TLS private key (PEM)."), QStringLiteral("PATH")},
        {QStringLiteral("address-rate"), QStringLiteral("Requests a minute per client address (0: no limit)."),
         QStringLiteral("N")},
        {QStringLiteral("machine-rate"), QStringLiteral("Requests a minute per machine id (0: no limit)."),
         QStringLiteral("N")},
        {QStringLiteral("report-retention-days"), QStringLiteral("Days a felt report is kept."),
         QStringLiteral("DAYS")},
        {QStringLiteral("shared-address"),
         QStringLiteral("Clients share one address: reports without a machine id are not limited per address.")},
    });
    if (!p.parse(QStringList{QStringLiteral("tremorlight-community")} + arguments)) {
        *error = p.errorText();
        return false;
    }
    if (p.isSet(QStringLiteral("help"))) {
        *error = p.helpText();
        return false;
    }
    if (!p.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + p.positionalArguments().first();
        return false;
    }
    const QString listen = p.value(QStringLiteral("listen"));
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint listenPort = colon > 0 ? listen.mid(colon + 1).toUInt(&portOk) : 0;
    QString host = colon > 0 ? listen.left(colon) : QString();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (!portOk || listenPort > 65535 || !address.setAddress(host)) {
        *error = QStringLiteral("--listen: ADDRESS:PORT with a numeric address, for example 127.0.0.1:8642");
        return false;
    }
    port = quint16(listenPort);
    database = p.isSet(QStringLiteral("database")) ? p.value(QStringLiteral("database")) : defaultDatabase();
    versionFile = p.value(QStringLiteral("version-file"));
    certificate = p.value(QStringLiteral("certificate"));
    key = p.value(QStringLiteral("key"));
    if (certificate.isEmpty() != key.isEmpty()) {
        *error = QStringLiteral("--certificate and --key go together");
        return false;
    }
    sharedAddress = p.isSet(QStringLiteral("shared-address"));
    return readCount(p, QStringLiteral("address-rate"), 0, 1000000, &addressRate, error)
           && readCount(p, QStringLiteral("machine-rate"), 0, 1000000, &machineRate, error)
           && readCount(p, QStringLiteral("report-retention-days"), 1, 36500, &reportRetentionDays, error);
}

QString ServerOptions::defaultDatabase()
{
    QString folder = qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
    if (folder.isEmpty()) {
        const QString state = qEnvironmentVariable("XDG_STATE_HOME");
        folder = (state.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/state") : state)
                 + QStringLiteral("/tremorlight-community");
    }
    return QStringLiteral("sqlite:") + folder + QStringLiteral("/community.sqlite");
}
