#include "core/settings/ServerConfig.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

struct Default
{
    const char *key;
    const char *value;
};

// The networks' own hosts; the vendor name is reserved and never resolves until someone configures it.
constexpr Default kServers[] = {
    {"pasadena", "http://pasadena.wr.usgs.gov"},
    {"usgs_wr", "http://quake.wr.usgs.gov"},
    {"pnsn", "https://www.pnsn.org"},
    {"aeic", "https://www.aeic.alaska.edu"},
    {"utah", "https://www.quake.utah.edu"},
    {"ceri", "http://folkworm.ceri.memphis.edu"},
    {"lcsn", "https://www.ldeo.columbia.edu"},
    {"neic", "https://earthquake.usgs.gov"},
    {"prsn", "http://redsismica.uprm.edu"},
    {"emsc", "https://www.seismicportal.eu"},
    // Today's event services of the zones (FDSN event queries).
    {"usgs_events", "https://earthquake.usgs.gov"},
    {"geonet", "https://service.geonet.org.nz"},
    {"ingv", "https://webservices.ingv.it"},
    {"geofon", "https://geofon.gfz.de"},
    // The providers' web sites that show one event's page (the text replies name an event only by its id).
    {"usgs_pages", "https://earthquake.usgs.gov"},
    {"emsc_pages", "https://www.seismicportal.eu"},
    {"geonet_pages", "https://www.geonet.org.nz"},
    {"ingv_pages", "https://terremoti.ingv.it"},
    {"geofon_pages", "https://geofon.gfz.de"},
    // The push service: every new and updated event of its catalogue, over a WebSocket.
    {"emsc_push", "wss://www.seismicportal.eu/standing_order/websocket"},
    {"vendor", "https://vendor.tremorlight.invalid"},
    // The maker's contact e-mail address, shown in the "About you" message.
    {"contact_email", "info@vendor.tremorlight.invalid"},
    {"maps", "https://maps.google.com"},
    {"encyclopedia", "https://en.wikipedia.org"},
    {"websearch", "https://www.google.com"},
};

constexpr Default kFeeds[] = {
    {"world_snapshot", "geojson"},
    // "today": the zones ask today's event services; "pages": the 2007 pages (a mirror or an archive).
    {"zones", "today"},
};

QString trimmedBase(QString v)
{
    v = v.trimmed();
    while (v.endsWith(QLatin1Char('/')))
        v.chop(1);
    return v;
}

} // namespace

ServerConfig::ServerConfig()
{
    for (const Default &d : kServers)
        m_bases.insert(QLatin1String(d.key), QLatin1String(d.value));
    for (const Default &d : kFeeds)
        m_feeds.insert(QLatin1String(d.key), QLatin1String(d.value));
}

QString ServerConfig::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quillmere/Tremorlight-servers.conf");
}

ServerConfig ServerConfig::fromFile(const QString &fileName)
{
    ServerConfig config;
    if (!QFile::exists(fileName))
        return config;
    QSettings file(fileName, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Servers"));
    for (const Default &d : kServers) {
        const QString v = trimmedBase(file.value(QLatin1String(d.key)).toString());
        if (!v.isEmpty())
            config.m_bases.insert(QLatin1String(d.key), v);
    }
    config.m_searchClient = file.value(QStringLiteral("search_client")).toString().trimmed();
    bool ok = false;
    const int timeout = file.value(QStringLiteral("transfer_timeout")).toString().trimmed().toInt(&ok);
    if (ok && timeout > 0)
        config.m_transferTimeout = timeout;
    file.endGroup();
    file.beginGroup(QStringLiteral("Feeds"));
    for (const Default &d : kFeeds) {
        const QString v = file.value(QLatin1String(d.key)).toString().trimmed();
        if (!v.isEmpty())
            config.m_feeds.insert(QLatin1String(d.key), v);
    }
    return config;
}

QString ServerConfig::base(const QString &key) const
{
    return m_bases.value(key);
}

QString ServerConfig::feed(const QString &key) const
{
    return m_feeds.value(key);
}

void ServerConfig::setBase(const QString &key, const QString &value)
{
    m_bases.insert(key, trimmedBase(value));
}

void ServerConfig::setFeed(const QString &key, const QString &value)
{
    m_feeds.insert(key, value);
}
