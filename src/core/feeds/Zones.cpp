/*
 * Holds the fixed table of zones and builds page addresses from it. A zone is known outside by its
 * text, which indexOf turns into a table index; formatOf then gives the page format, and
 * pageAddress joins the server's base address with the path. SelectFeedUrl decides between a
 * zone's page and the page for a position. The table is constant and nothing else is kept between
 * calls.
 */
#include "core/feeds/Zones.h"

#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/TextNumber.h"

#include <QDateTime>

namespace {

using Z = Zones::Zone;
// Entry texts are also the lookup keys, compared exactly with the area text from the settings.
// Rewording one, even to change its spelling, makes a setting with the old text match nothing: no
// address is built and the format falls back to QuakeList. Texts must stay unique, since the first
// match wins, whereas several entries may share a page. Headings have no server or path.
constexpr Z kZones[] = {
    {"* CALIFORNIA (State)", "", "", Zones::Heading},
    {"Los Angeles", "pasadena", "/recenteqs/Maps/Los_Angeles.html", Zones::QuakeList},
    {"San Francisco Area", "pasadena", "/recenteqs/Maps/San_Francisco.html", Zones::QuakeList},
    {"Long Valley Area", "pasadena", "/recenteqs/Maps/Long_Valley.html", Zones::QuakeList},
    {"El Centro, CA", "pasadena", "/recenteqs/Maps/116-33.html", Zones::QuakeList},
    {"San Diego, CA", "pasadena", "/recenteqs/Maps/117-33.html", Zones::QuakeList},
    {"San Jose, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList},
    {"Salinas, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList},
    {"San Benito, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList},
    {"San Juan Bautista, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList},
    {"Monterey, CA", "pasadena", "/recenteqs/Maps/121-37.html", Zones::QuakeList},
    {"* WASHINGTON (State)", "", "", Zones::Heading},
    {"Seattle Area", "pnsn", "/recenteqs/Quakes/quakes0.html", Zones::QuakeList},
    {"* ALASKA", "", "", Zones::Heading},
    {"All Alaska", "aeic", "/recenteqs_sub/", Zones::RegionTable},
    {"* UT, ID, AZ, NV, WY, CO, MO, NM", "", "", Zones::Heading},
    {"Intermountain West", "utah", "/req2webdir/recenteqs/Quakes/quakes0.html", Zones::MapLinkList},
    {"San Andreas (fault)", "usgs_wr", "/recenteqs/Maps/Parkfield.html", Zones::QuakeList},
    {"* KY, NY, TN, MO, KS, OH, SC, AL, AR, PA", "", "", Zones::Heading},
    {"Central US", "ceri", "/recenteqs/Quakes/quakes0.html", Zones::QuakeList},
    {"* NY, QUE, ONT, NH, VT, ME, PA", "", "", Zones::Heading},
    {"NorthEastern", "lcsn", "/LCSN/recenteqs/Quakes/quakes0.html", Zones::MapLinkList},
    {"Worlwide <5", "neic", "/eqcenter/recenteqsww/Quakes/quakes_all.php", Zones::WorldList},
    {"Worldwide 5+", "neic", "/eqcenter/recenteqsww/Quakes/quakes_big.php", Zones::WorldList},
    {"Puerto Rico", "prsn", "/recenteqs/eqs_all.htm", Zones::MapCellList},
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
};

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

QString Zones::positionPage(const ServerConfig &servers, int longitude, int latitude)
{
    // Longitude comes first: 116 and 33 give "/recenteqs/Maps/116-33.html", the same form as the
    // table's El Centro entry.
    return servers.base(QStringLiteral("pasadena")) + QStringLiteral("/recenteqs/Maps/") + QString::number(longitude)
           + QLatin1Char('-') + QString::number(latitude) + QStringLiteral(".html");
}

QString Zones::SelectFeedUrl(const LiveSettings &settings, const ServerConfig &servers)
{
    // The clock is read only here; the overload with a time works from its arguments alone.
    return SelectFeedUrl(settings, servers, QDateTime::currentDateTimeUtc());
}

QString Zones::pageAddress(int index, const ServerConfig &servers, const QDateTime &now)
{
    // The range test must stand first, because the heading test already reads the table. It also
    // catches the -1 that SelectFeedUrl passes on for an unknown zone.
    if (index < 0 || index >= count() || kZones[index].format == Heading)
        return QString();
    QString address = servers.base(QLatin1String(kZones[index].server)) + QLatin1String(kZones[index].path);
    // The event service answers for a time window: the 24 hours before now.
    if (kZones[index].format == FdsnText)
        address += QStringLiteral("&starttime=")
                   + now.toUTC().addSecs(qint64(-24) * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return address;
}

QString Zones::SelectFeedUrl(const LiveSettings &settings, const ServerConfig &servers, const QDateTime &now)
{
    const int latitude = TextNumber::roundHalfEven(settings.number(LiveSettings::Latitude));
    const int longitude = TextNumber::roundHalfEven(settings.number(LiveSettings::Longitude));
    const QString zone = settings.text(LiveSettings::Area);
    // The LatLong tick wins over a chosen zone; without a zone the position is used even when it
    // is not ticked.
    if (zone.isEmpty() || settings.ticked(LiveSettings::LatLong))
        return positionPage(servers, longitude, latitude);
    return pageAddress(indexOf(zone), servers, now);
}

QString Zones::hostRoot(const QString &address)
{
    const qsizetype slash = address.indexOf(QLatin1Char('/'), 8);
    return slash < 0 ? address : address.left(slash + 1);
}
