#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class LiveSettings;
class QDateTime;
class ServerConfig;

// The zone list: the regions a user can watch, each one page of a seismic network in one page format, and
// each (headings aside) a region that today's event services answer for.
class Zones
{
public:
    enum Format { Heading, QuakeList, MapLinkList, MapCellList, RegionTable, WorldList, UsgsGeoJson, FdsnText };
    // Degrees, north and east positive. On the USGS service a box may reach past -180 to cross the date line.
    struct Region
    {
        double minLatitude = -90;
        double maxLatitude = 90;
        double minLongitude = -180;
        double maxLongitude = 180;
    };
    // What today's event service is asked for a zone.
    struct Query
    {
        const char *service = ""; // key of the servers file; empty: no query (a heading, or today's feeds)
        Region region = {};
        double minMagnitude = -100; // -100 and 100: no limit
        double maxMagnitude = 100;
        int days = 7;
    };
    struct Zone
    {
        const char *text;
        const char *server; // key of the servers file
        const char *path;
        Format format;
        Query today = {};
    };

    // The 25 entries of 2007, in list order (headings begin with "*"), then today's feeds, then more networks.
    static int count();
    static const Zone &at(int index);
    static QStringList texts();
    // First index whose entry equals the text exactly, or -1.
    static int indexOf(const QString &text);
    static bool isHeading(const QString &text) { return text.startsWith(QLatin1Char('*')); }
    // The region a zone box text watches (the world for a world zone); none for a heading or no zone.
    static std::optional<Region> regionOf(const QString &zoneText);
    // Whether the position lies in the region (a box past -180 reaches across the date line).
    static bool contains(const Region &region, double latitude, double longitude);
    // The scanner chosen by a zone box text; any other text (also empty) is a quake list.
    static Format formatOf(const QString &zoneText);
    // The scanner for what selectFeedUrl asks for: with "[Feeds] zones = pages" the one of formatOf, else the
    // format of the zone's event service (GeoJSON on the USGS service, text elsewhere).
    static Format formatOf(const LiveSettings &settings, const ServerConfig &servers);
    // "[Feeds] zones = pages": the 2007 pages instead of today's event services.
    static bool pagesMode(const ServerConfig &servers);
    // The servers-file key of the server selectFeedUrl asks; empty when the zone box names no zone.
    static QString serviceOf(const LiveSettings &settings, const ServerConfig &servers);
    // What a click on the alert opens, read against the feed's host root: the zone's page of 2007; in today's
    // mode, whose zone address is a query reply, the newest event's own page (its link), empty without one.
    static QString alertLink(const ServerConfig &servers, const QString &feedUrl, const QString &newestLink);
    // Where the pages of the events that selectFeedUrl's rows name start (see EventPages); empty when the rows
    // carry their pages themselves or the service has none.
    static QString eventPageStart(const LiveSettings &settings, const ServerConfig &servers);
    // The Alaska zone's region table: its rows hold the event page in column 4 and their position only once
    // the page was read. Only the 2007 page writes it; today's service gives that zone the standard rows.
    static bool regionRows(const LiveSettings &settings, const ServerConfig &servers);

    // The page address for the present zone box and position boxes; empty when the zone box names no zone
    // (the caller then keeps its old address).
    static QString selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers);
    // The same at a given time (today's queries start a whole number of hours before it).
    static QString selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers, const QDateTime &now);
    // The page address of a zone entry at a given time; empty for a heading or an index out of range.
    static QString pageAddress(int index, const ServerConfig &servers, const QDateTime &now);
    // The event query of a zone entry at a given time; its page address for today's feeds; empty for a heading.
    static QString todayAddress(int index, const ServerConfig &servers, const QDateTime &now);
    // The position page of whole degrees: "/recenteqs/Maps/" lon "-" lat ".html" on the Pasadena server.
    static QString positionPage(const ServerConfig &servers, int longitude, int latitude);
    // The region of a position page: the whole-degree cell around it. The longitude counts west, as the page
    // names do ("116-33" is 116 degrees west, 33 north); a negative one is east.
    static Region positionCell(int longitude, int latitude);
    // The event query for the cell of a position page, on the USGS service.
    static QString positionQuery(const ServerConfig &servers, int longitude, int latitude, const QDateTime &now);
    // Text up to and including the first "/" from the ninth character on.
    static QString hostRoot(const QString &address);
};
