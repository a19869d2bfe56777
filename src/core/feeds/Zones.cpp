#include "core/feeds/Zones.h"

#include "core/feeds/EventPages.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/TextNumber.h"

#include <QDateTime>
#include <QUrlQuery>
#include <cmath>

namespace {

using Z = Zones::Zone;
using R = Zones::Region;
using Q = Zones::Query;

// The regions of the zones, each written once; where they come from is told in docs/ZONES.md.
constexpr R kWorld = {};
// Reasoned boxes: no published extent of the 2007 map pages is known.
constexpr R kLosAngeles = {33.5, 34.75, -119.0, -117.0};
constexpr R kSanFrancisco = {37.0, 38.5, -123.0, -121.5};
constexpr R kLongValley = {37.3, 38.0, -119.3, -118.5};
constexpr R kParkfield = {35.5, 36.3, -120.9, -120.1};
constexpr R kCentralUs = {33.0, 39.0, -92.0, -83.0};
constexpr R kNorthEast = {37.0, 48.0, -81.0, -66.0};
// Alaska with the Aleutians: 172 degrees east written as -188, across the date line (USGS service only).
constexpr R kAlaska = {50.0, 72.0, -188.0, -129.0};
// The position pages: the whole-degree cell around the page's name.
constexpr R kCell116W33N = {32.5, 33.5, -116.5, -115.5};
constexpr R kCell117W33N = {32.5, 33.5, -117.5, -116.5};
constexpr R kCell121W37N = {36.5, 37.5, -121.5, -120.5};
// The networks' own published regions.
constexpr R kPacificNorthwest = {42.0, 49.0, -125.0, -117.0}; // PNSN catalogue search: 42-49 N, 117-125 W
constexpr R kUtah = {36.75, 42.5, -114.25, -108.75};          // UUSS "Utah Region"
constexpr R kPuertoRico = {17.0, 20.0, -69.0, -63.5};         // PRSN local events: 17-20 N, 63.5-69 W
// More networks (reasoned boxes around each country; see docs/ZONES.md).
constexpr R kNewZealand = {-49.0, -32.0, 163.0, 180.0};
constexpr R kItaly = {35.0, 48.0, 6.0, 19.0};
constexpr R kEuroMed = {27.0, 72.0, -32.0, 45.0};
constexpr R kGermany = {47.0, 55.5, 5.5, 15.5};
constexpr R kJapan = {24.0, 46.0, 122.0, 150.0};
constexpr R kIndonesia = {-11.0, 6.0, 95.0, 141.0};

constexpr const char *kUsgs = "usgs_events";

constexpr Q usgs(const R &region, int days = 7)
{
    return {kUsgs, region, -100, 100, days};
}

constexpr Q fdsn(const char *service, const R &region, double minMagnitude = -100)
{
    return {service, region, minMagnitude, 100, 7};
}

constexpr Z kZones[] = {
    {"* CALIFORNIA (State)", "", "", Zones::Heading},
    {"Los Angeles", "pasadena", "/recenteqs/Maps/Los_Angeles.html", Zones::QuakeList, usgs(kLosAngeles)},
    {"San Francisco Area", "pasadena", "/recenteqs/Maps/San_Francisco.html", Zones::QuakeList, usgs(kSanFrancisco)},
    {"Long Valley Area", "pasadena", "/recenteqs/Maps/Long_Valley.html", Zones::QuakeList, usgs(kLongValley)},
    {"El Centro, CA", "pasadena", "/recenteqs/Maps/116-33.html", Zones::QuakeList, usgs(kCell116W33N)},
    {"San Diego, CA", "pasadena", "/recenteqs/Maps/117-33.html", Zones::QuakeList, usgs(kCell117W33N)},
    {"San Jose, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList, usgs(kCell121W37N)},
    {"Salinas, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList, usgs(kCell121W37N)},
    {"San Benito, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList, usgs(kCell121W37N)},
    {"San Juan Bautista, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList, usgs(kCell121W37N)},
    {"Monterey, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList, usgs(kCell121W37N)},
    {"* WASHINGTON (State)", "", "", Zones::Heading},
    {"Seattle Area", "pnsn", "/recenteqs/Quakes/quakes0.html", Zones::QuakeList, usgs(kPacificNorthwest)},
    {"* ALASKA", "", "", Zones::Heading},
    // The busiest region of the list: one day.
    {"All Alaska", "aeic", "/recenteqs_sub/", Zones::RegionTable, usgs(kAlaska, 1)},
    {"* UT, ID, AZ, NV, WY, CO, MO, NM", "", "", Zones::Heading},
    {"Intermountain West", "utah", "/req2webdir/recenteqs/Quakes/quakes0.html", Zones::MapLinkList, usgs(kUtah)},
    {"San Andreas (fault)", "usgs_wr", "/recenteqs/Maps/Parkfield.html", Zones::QuakeList, usgs(kParkfield)},
    {"* KY, NY, TN, MO, KS, OH, SC, AL, AR, PA", "", "", Zones::Heading},
    {"Central US", "ceri", "/recenteqs/Quakes/quakes0.html", Zones::QuakeList, usgs(kCentralUs)},
    {"* NY, QUE, ONT, NH, VT, ME, PA", "", "", Zones::Heading},
    {"NorthEastern", "lcsn", "/LCSN/recenteqs/Quakes/quakes0.html", Zones::MapLinkList, usgs(kNorthEast)},
    // The world below magnitude 5 over the past day, the world from 5 over the past week.
    {"Worlwide <5", "neic", "/eqcenter/recenteqsww/Quakes/quakes_all.php", Zones::WorldList,
     {kUsgs, kWorld, -100, 4.99, 1}},
    {"Worldwide 5+", "neic", "/eqcenter/recenteqsww/Quakes/quakes_big.php", Zones::WorldList,
     {kUsgs, kWorld, 5, 100, 7}},
    {"Puerto Rico", "prsn", "/recenteqs/eqs_all.htm", Zones::MapCellList, usgs(kPuertoRico)},
    // Today's machine-readable feeds, after the list of 2007.
    {"* TODAY'S FEEDS (USGS, EMSC)", "", "", Zones::Heading},
    {"World, past hour (USGS)", "neic", "/earthquakes/feed/v1.0/summary/all_hour.geojson", Zones::UsgsGeoJson},
    {"World M2.5+, past day (USGS)", "neic", "/earthquakes/feed/v1.0/summary/2.5_day.geojson", Zones::UsgsGeoJson},
    {"World M4.5+, past week (USGS)", "neic", "/earthquakes/feed/v1.0/summary/4.5_week.geojson",
     Zones::UsgsGeoJson},
    {"Significant, past month (USGS)", "neic", "/earthquakes/feed/v1.0/summary/significant_month.geojson",
     Zones::UsgsGeoJson},
    {"World, past day (EMSC)", "emsc", "/fdsnws/event/1/query?format=text&orderby=time&limit=500",
     Zones::FdsnText},
    // More networks, each on its own event service (text replies); no page of 2007 behind them.
    {"* MORE NETWORKS (FDSN)", "", "", Zones::Heading},
    {"New Zealand (GeoNet)", "", "", Zones::FdsnText, fdsn("geonet", kNewZealand)},
    {"Italy (INGV)", "", "", Zones::FdsnText, fdsn("ingv", kItaly)},
    {"Europe-Mediterranean (EMSC)", "", "", Zones::FdsnText, fdsn("emsc", kEuroMed)},
    {"Germany (GEOFON)", "", "", Zones::FdsnText, fdsn("geofon", kGermany)},
    {"World M4+ (GEOFON)", "", "", Zones::FdsnText, fdsn("geofon", kWorld, 4)},
    {"Japan (EMSC)", "", "", Zones::FdsnText, fdsn("emsc", kJapan)},
    {"Indonesia (GEOFON)", "", "", Zones::FdsnText, fdsn("geofon", kIndonesia)},
};

// The newest events a query asks for: more than a busy week of any region above shows.
constexpr int kLimit = 500;

QString degrees(double value)
{
    return QString::number(value, 'g', 10);
}

bool isWorld(const R &r)
{
    return r.minLatitude == -90 && r.maxLatitude == 90 && r.minLongitude == -180 && r.maxLongitude == 180;
}

// The FDSN event query on a service. The start is a whole hour, so the address stays the same for an hour.
QString eventQuery(const ServerConfig &servers, const Q &q, const QDateTime &now)
{
    const QString service = QLatin1String(q.service);
    const bool usgs = service == QLatin1String(kUsgs);
    QDateTime start = now.toUTC();
    start.setTime(QTime(start.time().hour(), 0));
    start = start.addDays(-q.days);

    QUrlQuery query;
    // The USGS service gives place texts, event pages and magnitude types in its GeoJSON.
    query.addQueryItem(QStringLiteral("format"), usgs ? QStringLiteral("geojson") : QStringLiteral("text"));
    query.addQueryItem(QStringLiteral("starttime"), start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    if (!isWorld(q.region)) {
        query.addQueryItem(QStringLiteral("minlatitude"), degrees(q.region.minLatitude));
        query.addQueryItem(QStringLiteral("maxlatitude"), degrees(q.region.maxLatitude));
        query.addQueryItem(QStringLiteral("minlongitude"), degrees(q.region.minLongitude));
        query.addQueryItem(QStringLiteral("maxlongitude"), degrees(q.region.maxLongitude));
    }
    if (q.minMagnitude > -100)
        query.addQueryItem(QStringLiteral("minmagnitude"), degrees(q.minMagnitude));
    if (q.maxMagnitude < 100)
        query.addQueryItem(QStringLiteral("maxmagnitude"), degrees(q.maxMagnitude));
    query.addQueryItem(QStringLiteral("orderby"), QStringLiteral("time"));
    // GeoNet's service refuses "limit" (a request error); its region's week stays well below it anyway.
    if (service != QLatin1String("geonet"))
        query.addQueryItem(QStringLiteral("limit"), QString::number(kLimit));
    return servers.base(service) + QStringLiteral("/fdsnws/event/1/query?") + query.query();
}

} // namespace

int Zones::count()
{
    return int(std::size(kZones));
}

const Zones::Zone &Zones::at(int index)
{
    // No range check here: the index must lie between 0 and count() - 1, so the -1 of indexOf must
    // not be passed on.
    return kZones[index];
}

// Keeps the table's order, headings included, so a position in this list is also a valid index for
// at() and pageAddress().
QStringList Zones::texts()
{
    QStringList list;
    for (const Zone &z : kZones)
        list << QString::fromUtf8(z.text);
    return list;
}

std::optional<Zones::Region> Zones::regionOf(const QString &zoneText)
{
    const int i = indexOf(zoneText);
    if (i < 0 || kZones[i].format == Heading)
        return std::nullopt;
    return kZones[i].today.region;
}

bool Zones::contains(const Region &region, double latitude, double longitude)
{
    if (latitude < region.minLatitude || latitude > region.maxLatitude)
        return false;
    const auto within = [&](double lon) { return lon >= region.minLongitude && lon <= region.maxLongitude; };
    return within(longitude) || within(longitude - 360) || within(longitude + 360);
}

int Zones::indexOf(const QString &text)
{
    for (int i = 0; i < count(); ++i)
        if (text == QString::fromUtf8(kZones[i].text))
            return i;
    return -1;
}

Zones::Format Zones::formatOf(const QString &zoneText)
{
    const int i = indexOf(zoneText);
    // Headings and unknown texts get QuakeList. An empty text does too, and for that SelectFeedUrl
    // picks the position page.
    if (i < 0 || kZones[i].format == Heading)
        return QuakeList;
    return kZones[i].format;
}

bool Zones::pagesMode(const ServerConfig &servers)
{
    return servers.feed(QStringLiteral("zones")) == QLatin1String("pages");
}

Zones::Format Zones::formatOf(const LiveSettings &settings, const ServerConfig &servers)
{
    const QString zone = settings.text(LiveSettings::Area);
    if (pagesMode(servers))
        return formatOf(zone);
    // A position asks the USGS service for its cell.
    if (zone.isEmpty() || settings.ticked(LiveSettings::LatLong))
        return UsgsGeoJson;
    const int i = indexOf(zone);
    if (i < 0 || kZones[i].format == Heading)
        return QuakeList;
    if (*kZones[i].today.service == '\0')
        return kZones[i].format;
    return QLatin1String(kZones[i].today.service) == QLatin1String(kUsgs) ? UsgsGeoJson : FdsnText;
}

QString Zones::serviceOf(const LiveSettings &settings, const ServerConfig &servers)
{
    const QString zone = settings.text(LiveSettings::Area);
    const bool pages = pagesMode(servers);
    if (zone.isEmpty() || settings.ticked(LiveSettings::LatLong))
        return pages ? QStringLiteral("pasadena") : QLatin1String(kUsgs);
    const int i = indexOf(zone);
    if (i < 0 || kZones[i].format == Heading)
        return QString();
    const Zone &z = kZones[i];
    // As pageAddress and todayAddress choose: a zone without the other mode's server asks its own.
    const bool today = *z.today.service != '\0' && (!pages || *z.server == '\0');
    return QLatin1String(today ? z.today.service : z.server);
}

QString Zones::eventPageStart(const LiveSettings &settings, const ServerConfig &servers)
{
    return formatOf(settings, servers) == FdsnText ? EventPages::pageStart(serviceOf(settings, servers), servers)
                                                  : QString();
}

QString Zones::alertLink(const ServerConfig &servers, const QString &feedUrl, const QString &newestLink)
{
    return pagesMode(servers) ? feedUrl : newestLink;
}

bool Zones::regionRows(const LiveSettings &settings, const ServerConfig &servers)
{
    return pagesMode(servers) && settings.text(LiveSettings::Area) == QLatin1String(kZones[14].text);
}

QString Zones::positionPage(const ServerConfig &servers, int longitude, int latitude)
{
    // Longitude comes first: 116 and 33 give "/recenteqs/Maps/116-33.html", the same form as the
    // table's El Centro entry.
    return servers.base(QStringLiteral("pasadena")) + QStringLiteral("/recenteqs/Maps/") + QString::number(longitude)
           + QLatin1Char('-') + QString::number(latitude) + QStringLiteral(".html");
}

Zones::Region Zones::positionCell(int longitude, int latitude)
{
    // East positive, within -180 to 179: 180 west and 180 east are the same meridian.
    const int east = int(((-qint64(longitude) % 360) + 360 + 180) % 360) - 180;
    const double north = qBound(-90, latitude, 90);
    return {qMax(-90.0, north - 0.5), qMin(90.0, north + 0.5), east - 0.5, east + 0.5};
}

QString Zones::positionQuery(const ServerConfig &servers, int longitude, int latitude, const QDateTime &now)
{
    return eventQuery(servers, usgs(positionCell(longitude, latitude)), now);
}

QString Zones::selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers)
{
    return selectFeedUrl(settings, servers, QDateTime::currentDateTimeUtc());
}

QString Zones::pageAddress(int index, const ServerConfig &servers, const QDateTime &now)
{
    if (index < 0 || index >= count() || kZones[index].format == Heading)
        return QString();
    // A network without a page of 2007 asks its service in either mode.
    if (*kZones[index].server == '\0')
        return eventQuery(servers, kZones[index].today, now);
    QString address = servers.base(QLatin1String(kZones[index].server)) + QLatin1String(kZones[index].path);
    // The event service answers for a time window: the 24 hours before now, from a whole hour, so the address
    // stays the same for an hour.
    if (kZones[index].format == FdsnText) {
        QDateTime start = now.toUTC();
        start.setTime(QTime(start.time().hour(), 0));
        address += QStringLiteral("&starttime=")
                   + start.addSecs(qint64(-24) * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    return address;
}

QString Zones::todayAddress(int index, const ServerConfig &servers, const QDateTime &now)
{
    if (index < 0 || index >= count() || kZones[index].format == Heading)
        return QString();
    if (*kZones[index].today.service == '\0')
        return pageAddress(index, servers, now);
    return eventQuery(servers, kZones[index].today, now);
}

QString Zones::selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers, const QDateTime &now)
{
    const int latitude = TextNumber::roundHalfEven(settings.number(LiveSettings::Latitude));
    const int longitude = TextNumber::roundHalfEven(settings.number(LiveSettings::Longitude));
    const QString zone = settings.text(LiveSettings::Area);
    const bool pages = pagesMode(servers);
    if (zone.isEmpty() || settings.ticked(LiveSettings::LatLong))
        return pages ? positionPage(servers, longitude, latitude) : positionQuery(servers, longitude, latitude, now);
    return pages ? pageAddress(indexOf(zone), servers, now) : todayAddress(indexOf(zone), servers, now);
}

QString Zones::hostRoot(const QString &address)
{
    const qsizetype slash = address.indexOf(QLatin1Char('/'), 8);
    return slash < 0 ? address : address.left(slash + 1);
}
