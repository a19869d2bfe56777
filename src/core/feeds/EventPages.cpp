#include "core/feeds/EventPages.h"

#include "core/settings/ServerConfig.h"

namespace {

struct Page
{
    const char *service; // the event service's key
    const char *site;    // the key of the web site that shows its events
    const char *path;    // up to the event id
};

// Each provider's page of one event, by the id its text reply writes in the EventID column.
constexpr Page kPages[] = {
    {"emsc", "emsc_pages", "/eventdetails.html?unid="},
    {"geonet", "geonet_pages", "/earthquake/"},
    {"ingv", "ingv_pages", "/event/"},
    {"geofon", "geofon_pages", "/eqinfo/event.php?id="},
    {"usgs_events", "usgs_pages", "/earthquakes/eventpage/"},
};

} // namespace

QString EventPages::pageStart(const QString &service, const ServerConfig &servers)
{
    for (const Page &p : kPages) {
        if (service == QLatin1String(p.service)) {
            const QString site = servers.base(QLatin1String(p.site));
            return site.isEmpty() ? QString() : site + QLatin1String(p.path);
        }
    }
    return QString();
}
