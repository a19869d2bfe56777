#pragma once

#include <QString>
#include <QStringList>

class LiveSettings;
class QDateTime;
class ServerConfig;

// The zone list: the regions a user can watch, each one page of a seismic network in one page format.
class Zones
{
public:
    enum Format { Heading, QuakeList, MapLinkList, MapCellList, RegionTable, WorldList, UsgsGeoJson, FdsnText };
    struct Zone
    {
        const char *text;
        const char *server; // key of the servers file
        const char *path;
        Format format;
    };

    // The 25 entries of 2007, in list order (headings begin with "*"), then today's feeds.
    static int count();
    static const Zone &at(int index);
    static QStringList texts();
    // First index whose entry equals the text exactly, or -1.
    static int indexOf(const QString &text);
    static bool isHeading(const QString &text) { return text.startsWith(QLatin1Char('*')); }
    // The scanner chosen by a zone box text; any other text (also empty) is a quake list.
    static Format formatOf(const QString &zoneText);

    // The page address for the present zone box and position boxes; empty when the zone box names no zone
    // (the caller then keeps its old address).
    static QString SelectFeedUrl(const LiveSettings &settings, const ServerConfig &servers);
    // The same at a given time: the event service's zone asks for the 24 hours before it.
    static QString SelectFeedUrl(const LiveSettings &settings, const ServerConfig &servers, const QDateTime &now);
    // The page address of a zone entry at a given time; empty for a heading or an index out of range.
    static QString pageAddress(int index, const ServerConfig &servers, const QDateTime &now);
    // The position page of whole degrees: "/recenteqs/Maps/" lon "-" lat ".html" on the Pasadena server.
    static QString positionPage(const ServerConfig &servers, int longitude, int latitude);
    // Text up to and including the first "/" from the ninth character on.
    static QString hostRoot(const QString &address);
};
