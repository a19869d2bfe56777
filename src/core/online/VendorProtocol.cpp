#include "core/online/VendorProtocol.h"

#include "core/online/PageFetch.h"
#include "core/online/FeltSummary.h"
#include "core/system/Transfer.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/UserIdentity.h"
#include "core/status/StatusModel.h"
#include "core/settings/TextNumber.h"

#include <QUrl>
#include <array>

namespace {

const QString kVendor = QStringLiteral("vendor");
const QChar kBar = QLatin1Char('|');

} // namespace

VendorProtocol::VendorProtocol(const ServerConfig &servers, Transfer &inet, const UserIdentity &identity,
                               StatusModel &status, QObject *parent)
    : QObject(parent), m_servers(servers), m_inet(inet), m_identity(identity), m_status(status)
{
}

QString VendorProtocol::siteAddress(const ServerConfig &servers)
{
    return servers.base(kVendor);
}

bool VendorProtocol::configured(const ServerConfig &servers)
{
    return siteAddress(servers) != siteAddress(ServerConfig());
}

QString VendorProtocol::siteText(const ServerConfig &servers)
{
    return configured(servers) ? siteAddress(servers) : QStringLiteral("not configured");
}

QString VendorProtocol::notConfiguredText()
{
    return QStringLiteral("Users Online: not configured");
}

QString VendorProtocol::serviceRoot(const ServerConfig &servers)
{
    return siteAddress(servers) + QLatin1Char('/');
}

QString VendorProtocol::homePage(const ServerConfig &servers)
{
    return serviceRoot(servers) + QStringLiteral("tremorlight/");
}

QString VendorProtocol::controlScript(const ServerConfig &servers, const QString &query)
{
    return serviceRoot(servers) + QStringLiteral("cgi-bin/tremorlight/control.pl?") + query;
}

QString VendorProtocol::versionFile(const ServerConfig &servers)
{
    return homePage(servers) + QStringLiteral("version.txt");
}

QString VendorProtocol::versionDigits(const QString &version)
{
    QString digits;
    for (const QString &part : version.split(QLatin1Char('.')))
        digits += QString::number(part.toInt());
    return digits;
}

QString VendorProtocol::encode(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString VendorProtocol::joinFields(const QStringList &values)
{
    QStringList encoded;
    encoded.reserve(values.size());
    for (const QString &v : values)
        encoded << encode(v);
    return encoded.join(kBar);
}

QString VendorProtocol::answerText(const QStringList &answers)
{
    QString text;
    for (const QString &a : answers)
        text += kBar + a;
    return text;
}

QString VendorProtocol::encodedAnswers(const QStringList &answers)
{
    QString text;
    for (const QString &a : answers)
        text += kBar + encode(a);
    return text;
}

QString VendorProtocol::addQuery(const QString &machineId)
{
    return QStringLiteral("cmd=add&macid=") + encode(machineId);
}

QString VendorProtocol::setOnlineQuery(const QString &machineId, const QString &versionDigits)
{
    return QStringLiteral("cmd=setonline&macid=") + encode(machineId) + QStringLiteral("&AppVersion=")
           + encode(versionDigits);
}

QString VendorProtocol::whosonQuery(const QString &machineId, const QString &versionDigits)
{
    return QStringLiteral("cmd=whoson&macid=") + encode(machineId) + QStringLiteral("&AppVersion=")
           + encode(versionDigits);
}

QString VendorProtocol::getaQuery(const QString &zone)
{
    return QStringLiteral("cmd=geta&map=") + encode(zone);
}

QString VendorProtocol::putaQuery(const QString &zone, const QString &versionDigits, const Report &r)
{
    return QStringLiteral("cmd=puta&map=") + encode(zone) + QStringLiteral("&strout=")
           + joinFields({versionDigits, r.eventKey, r.age, r.score, r.scared, r.atSchool, r.zip});
}

QString VendorProtocol::putbQuery(const QString &zone, const QString &versionDigits, const QStringList &answers)
{
    // The answers begin with their own separator, so two "|" follow the version.
    return QStringLiteral("cmd=putb&map=") + encode(zone) + QStringLiteral("&strout=") + encode(versionDigits)
           + kBar + encodedAnswers(answers);
}

QString VendorProtocol::putcQuery(const QString &zip, const QString &zone, const QString &versionDigits,
                                  const QStringList &answers)
{
    return QStringLiteral("cmd=putc&zip=") + encode(zip) + QStringLiteral("&map=") + encode(zone)
           + QStringLiteral("&strout=") + encode(versionDigits) + kBar + encodedAnswers(answers);
}

QString VendorProtocol::wireAddress(const QString &address)
{
    QString wire = address;
    return wire.replace(kBar, QStringLiteral("%7C"));
}

QStringList VendorProtocol::usersOnlineFields(const QString &answer)
{
    QStringList fields(4);
    QString reply = answer.contains(QLatin1Char('<')) ? QStringLiteral("0") : answer;
    int i = 0;
    while (reply.contains(kBar)) {
        const qsizetype bar = reply.indexOf(kBar);
        if (i >= fields.size())
            return fields; // more fields than the list holds: stop at the first that does not fit
        fields[i] = reply.left(bar);
        reply = reply.mid(bar + 1);
        ++i;
        if (reply.isEmpty())
            break;
    }
    if (i < fields.size())
        fields[i] = reply;
    return fields;
}

QString VendorProtocol::usersOnlineText(const QStringList &fields)
{
    return QStringLiteral("Users Online: ") + fields.value(1) + QLatin1Char('/') + fields.value(2);
}

bool VendorProtocol::readReports(const QString &answer, const QString &eventKey, FeltSummary &list)
{
    std::array<QString, 11> fields;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = answer.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            break; // text after the last line feed is not a report
        QString line = answer.mid(start, end - start);
        start = end + 1;
        size_t i = 0;
        while (line.contains(kBar)) {
            if (i >= fields.size())
                return false;
            const qsizetype bar = line.indexOf(kBar);
            fields[i] = line.left(bar);
            line = line.mid(bar + 1);
            ++i;
            if (line.isEmpty())
                break;
        }
        fields[6] = line;
        if (fields[1] == eventKey)
            list.addReport(fields[6], fields[3]);
    }
    list.averageAll();
    return true;
}

bool VendorProtocol::newerVersion(const QString &versionDigits, const QString &answer)
{
    return TextNumber::value(versionDigits) < TextNumber::value(answer);
}

void VendorProtocol::reportOnline(std::function<void()> done)
{
    const QString address =
        wireAddress(controlScript(m_servers, setOnlineQuery(m_identity.machineId(), versionDigits())));
    PageFetch::whenIdle(m_inet, this, [this, address, done = std::move(done)](bool idle) {
        if (!idle) {
            done();
            return;
        }
        m_inet.fetch(address, this, [done](const TransferResult &) { done(); });
    });
}

QString VendorProtocol::registrationAddress() const
{
    return controlScript(m_servers, addQuery(m_identity.machineId()));
}

void VendorProtocol::queryUsersOnline(std::function<void(const QStringList &fields)> done)
{
    const QString address = wireAddress(controlScript(m_servers, whosonQuery(m_identity.machineId(), versionDigits())));
    PageFetch::whenIdle(m_inet, this, [this, address, done = std::move(done)](bool idle) {
        if (!idle) {
            done(QStringList(4));
            return;
        }
        m_inet.fetch(address, this, [done](const TransferResult &reply) {
            done(reply.ok() ? usersOnlineFields(*reply.body) : QStringList(4));
        });
    });
}

void VendorProtocol::updateUsersOnline()
{
    if (!configured(m_servers)) {
        m_status.setUsersOnline(notConfiguredText());
        return;
    }
    queryUsersOnline([this](const QStringList &fields) { m_status.setUsersOnline(usersOnlineText(fields)); });
}

void VendorProtocol::checkForUpdate(std::function<void(Update)> done)
{
    const QString digits = versionDigits();
    PageFetch::whenIdle(m_inet, this, [this, digits, done = std::move(done)](bool idle) {
        if (!idle) {
            done(Update::None);
            return;
        }
        m_inet.fetch(versionFile(m_servers), this, [digits, done](const TransferResult &answer) {
            done(answer.ok() && newerVersion(digits, *answer.body) ? Update::Available : Update::None);
        });
    });
}

QString VendorProtocol::homePage() const
{
    return homePage(m_servers);
}

void VendorProtocol::loadReports(Transfer &inet, const QString &eventKey, FeltSummary &list,
                                 std::function<void(Reports)> done)
{
    // The window's own downloader: no wait, as the felt report's exchanges never share it with the module.
    inet.fetch(wireAddress(controlScript(m_servers, getaQuery(m_zone))), this,
               [eventKey, &list, done = std::move(done)](const TransferResult &answer) {
                   if (!answer.ok()) {
                       done(Reports::Failed);
                       return;
                   }
                   if (answer.body->isEmpty()) {
                       done(Reports::NoReports);
                       return;
                   }
                   // A second load into the same window counts each report once, not on top of the earlier
                   // averages.
                   list.clear();
                   done(readReports(*answer.body, eventKey, list) ? Reports::Loaded : Reports::Failed);
               });
}
