#include "server/CommunityServer.h"

#include "server/ControlQuery.h"
#include "server/FieldRules.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUuid>

namespace {

constexpr qint64 kOnlineSeconds = 10 * 60;
constexpr qint64 kPresenceSeconds = 24 * 60 * 60;
// putb and putc belong to the puta sent just before them.
constexpr qint64 kAnswersSeconds = 60 * 60;
constexpr qsizetype kMaxBody = 4096;
constexpr int kMaxReportLines = 5000;
constexpr int kCleanUpMs = 60 * 60 * 1000;
// Zones whose geta answer is kept; past that the kept answers are dropped and made anew.
constexpr qsizetype kMaxKeptZones = 256;

CommunityServer::Reply failure(int status = 400)
{
    return {status, QByteArrayLiteral("failed"), "text/plain; charset=utf-8"};
}

CommunityServer::Reply ok(const QByteArray &body = QByteArrayLiteral("ok"))
{
    return {200, body, "text/plain; charset=utf-8"};
}

CommunityServer::Reply page(const char *title, const char *text)
{
    const QByteArray html = QByteArrayLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                                              "<title>")
                            + title + QByteArrayLiteral("</title></head>\n<body><h1>") + title
                            + QByteArrayLiteral("</h1>\n<p>") + text
                            + QByteArrayLiteral("</p>\n<p><a href=\"/tremorlight/\">Home</a> · "
                                                "<a href=\"/tremorlight/products.html\">Products</a> · "
                                                "<a href=\"/tremorlight/support.html\">Support</a></p>\n"
                                                "</body></html>\n");
    return {200, html, "text/html; charset=utf-8"};
}

} // namespace

CommunityServer::CommunityServer(const ServerOptions &options, CommunityStore &store, QObject *parent)
    : QAbstractHttpServer(parent), m_options(options), m_store(store), m_byAddress(options.addressRate),
      m_byMachine(options.machineRate)
{
    m_cleanUp.setInterval(kCleanUpMs);
    connect(&m_cleanUp, &QTimer::timeout, this, &CommunityServer::cleanUp);
    m_cleanUp.start();
    cleanUp();
}

void CommunityServer::cleanUp()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!m_store.cleanUp(now - qint64(m_options.reportRetentionDays) * 24 * 60 * 60, now - kPresenceSeconds))
        qWarning("tremorlight-community: the clean-up of old reports and presence rows failed");
}

bool CommunityServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Reply reply;
    if (request.method() != QHttpServerRequest::Method::Get)
        reply = {405, QByteArrayLiteral("failed"), "text/plain; charset=utf-8"};
    else if (request.body().size() > kMaxBody)
        reply = failure(413);
    else
        reply = answer(request.url().path(QUrl::FullyEncoded).toUtf8(),
                       request.url().query(QUrl::FullyEncoded).toUtf8(), request.remoteAddress());
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(reply.body, reply.type, QHttpServerResponder::StatusCode(reply.status));
    return true;
}

void CommunityServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

CommunityServer::Reply CommunityServer::answer(const QByteArray &path, const QByteArray &query,
                                               const QHostAddress &client)
{
    if (path == "/cgi-bin/tremorlight/control.pl")
        return control(query, client);
    if (path == "/tremorlight/version.txt")
        return ok(versionNumber());
    if (path == "/" || path == "/tremorlight" || path == "/tremorlight/" || path == "/tremorlight/index.html")
        return page("Tremorlight community service",
                    "This server keeps the count of Tremorlight users on line and their felt reports.");
    if (path == "/products.html" || path == "/tremorlight/products.html")
        return page("Products", "Tremorlight watches the recent-earthquake lists of the seismic networks.");
    if (path == "/support" || path == "/tremorlight/support.html")
        return page("Support", "Ask the people who run this server: it is run for its own users.");
    return {404, QByteArrayLiteral("not found"), "text/plain; charset=utf-8"};
}

QByteArray CommunityServer::versionNumber() const
{
    if (!m_options.versionFile.isEmpty()) {
        QFile file(m_options.versionFile);
        if (file.open(QIODevice::ReadOnly))
            return file.readLine(64).trimmed();
    }
    QByteArray digits;
    for (const QByteArray &part : QByteArray(TREMORLIGHT_VERSION).split('.'))
        digits += QByteArray::number(part.toInt());
    return digits;
}

CommunityServer::Reply CommunityServer::control(const QByteArray &query, const QHostAddress &client)
{
    ControlQuery::Error error = ControlQuery::Error::None;
    const QHash<QString, QString> values = ControlQuery::parse(query, &error);
    if (error == ControlQuery::Error::TooLong)
        return failure(414);
    if (error != ControlQuery::Error::None)
        return failure();
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (!m_byAddress.allow(client.toString(), nowMs))
        return {429, QByteArrayLiteral("busy"), "text/plain; charset=utf-8"};
    const std::optional<int> machine = FieldRules::machineId(values.value(QStringLiteral("macid")));
    if (machine && !m_byMachine.allow(QString::number(*machine), nowMs))
        return {429, QByteArrayLiteral("busy"), "text/plain; charset=utf-8"};
    return command(values.value(QStringLiteral("cmd")), values, client);
}

CommunityStore::Reporter CommunityServer::reporter(const std::optional<int> &machineId,
                                                   const QHostAddress &client) const
{
    CommunityStore::Reporter who;
    who.machineId = machineId;
    // The address itself is never kept: only its hash with the database's own salt.
    QString address = client.toString();
    bool mapped = false;
    const quint32 v4 = client.toIPv4Address(&mapped);
    if (mapped)
        address = QHostAddress(v4).toString();
    who.clientHash = QString::fromLatin1(
        QCryptographicHash::hash((m_store.addressSalt() + address).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
    if (machineId)
        who.key = QStringLiteral("m") + QString::number(*machineId);
    else if (m_options.sharedAddress)
        who.key = QStringLiteral("r") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    else
        who.key = QStringLiteral("a") + who.clientHash;
    return who;
}

CommunityServer::Reply CommunityServer::reportLines(const QString &zone)
{
    const std::optional<std::pair<qint64, qint64>> stamp = m_store.reportsStamp(zone);
    if (!stamp)
        return failure(503);
    const auto kept = m_reportLines.constFind(zone);
    if (kept != m_reportLines.constEnd() && kept->stamp == *stamp)
        return ok(kept->body);
    const std::optional<QList<QStringList>> rows = m_store.reports(zone, kMaxReportLines);
    if (!rows)
        return failure(503);
    // One line per report: version, event key, (age), score, (scared), (at school), zip. The program reads
    // the key, the score and the zip; the other three are personal and stay here.
    QByteArray body;
    for (const QStringList &r : *rows)
        body += (r[0] + QLatin1Char('|') + r[1] + QStringLiteral("||") + r[2] + QStringLiteral("|||") + r[3]).toUtf8()
                + '\n';
    if (m_reportLines.size() >= kMaxKeptZones)
        m_reportLines.clear();
    m_reportLines.insert(zone, {*stamp, body});
    return ok(body);
}

CommunityServer::Reply CommunityServer::command(const QString &cmd, const QHash<QString, QString> &values,
                                                const QHostAddress &client)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto has = [&](const char *name) { return values.contains(QLatin1String(name)); };
    const auto value = [&](const char *name) { return values.value(QLatin1String(name)); };
    const std::optional<int> machine = FieldRules::machineId(value("macid"));
    if (cmd == QLatin1String("add")) {
        if (!machine)
            return failure();
        return m_store.registerMachine(*machine, now) ? ok() : failure(503);
    }
    if (cmd == QLatin1String("setonline") || cmd == QLatin1String("whoson")) {
        const std::optional<int> version = FieldRules::versionDigits(value("AppVersion"));
        if (!machine || !version)
            return failure();
        if (cmd == QLatin1String("setonline"))
            return m_store.markOnline(*machine, *version, now) ? ok() : failure(503);
        const std::optional<CommunityStore::Counts> counts = m_store.counts(now - kOnlineSeconds);
        if (!counts)
            return failure(503);
        return ok("ok|" + QByteArray::number(counts->online) + '|' + QByteArray::number(counts->registered));
    }
    // The felt-report commands: the zone is always sent, empty when auto refresh was never on.
    if (!has("map") || !FieldRules::zone(value("map")))
        return failure();
    // puta carries the machine id after its other values; a wrong one is refused, a missing one is not.
    if (has("macid") && !machine)
        return failure();
    const QString zone = value("map");
    if (cmd == QLatin1String("geta"))
        return reportLines(zone);
    if (cmd == QLatin1String("puta")) {
        if (!has("strout"))
            return failure();
        const std::optional<FieldRules::Report> report = FieldRules::report(value("strout"));
        if (!report)
            return failure();
        switch (m_store.addReport(zone, *report, reporter(machine, client), now)) {
        case CommunityStore::Put::Stored:
            return ok();
        case CommunityStore::Put::Duplicate:
            return {409, QByteArrayLiteral("already reported"), "text/plain; charset=utf-8"};
        case CommunityStore::Put::Failed:
            break;
        }
        return failure(503);
    }
    if (cmd == QLatin1String("putb") || cmd == QLatin1String("putc")) {
        const bool isC = cmd == QLatin1String("putc");
        if (isC && (!has("zip") || !FieldRules::zip(value("zip"))))
            return failure();
        const std::optional<QString> answers = FieldRules::answers(value("strout"));
        if (!answers)
            return failure();
        switch (m_store.attachAnswers(isC ? CommunityStore::Stage::C : CommunityStore::Stage::B,
                                      reporter(machine, client), *answers, now - kAnswersSeconds)) {
        case CommunityStore::Put::Stored:
            return ok();
        case CommunityStore::Put::Duplicate:
            return {409, QByteArrayLiteral("no report waiting"), "text/plain; charset=utf-8"};
        case CommunityStore::Put::Failed:
            break;
        }
        return failure(503);
    }
    return failure();
}
