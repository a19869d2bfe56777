#include "feeds/Zones.h"

#include "startup/LiveSettings.h"
#include "startup/ServerConfig.h"
#include "startup/TextNumber.h"

namespace {

using Z = Zones::Zone;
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
};

} // namespace

int Zones::count()
{
    return int(std::size(kZones));
}

const Zones::Zone &Zones::at(int index)
{
    return kZones[index];
}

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
    if (i < 0 || kZones[i].format == Heading)
        return QuakeList;
    return kZones[i].format;
}

QString Zones::positionPage(const ServerConfig &servers, int longitude, int latitude)
{
    return servers.base(QStringLiteral("pasadena")) + QStringLiteral("/recenteqs/Maps/") + QString::number(longitude)
           + QLatin1Char('-') + QString::number(latitude) + QStringLiteral(".html");
}

QString Zones::SelectFeedUrl(const LiveSettings &settings, const ServerConfig &servers)
{
    const int latitude = TextNumber::roundHalfEven(settings.number(LiveSettings::Latitude));
    const int longitude = TextNumber::roundHalfEven(settings.number(LiveSettings::Longitude));
    const QString zone = settings.text(LiveSettings::Area);
    if (zone.isEmpty() || settings.ticked(LiveSettings::LatLong))
        return positionPage(servers, longitude, latitude);
    const int i = indexOf(zone);
    if (i < 0 || kZones[i].format == Heading)
        return QString();
    return servers.base(QLatin1String(kZones[i].server)) + QLatin1String(kZones[i].path);
}

QString Zones::hostRoot(const QString &address)
{
    const int slash = address.indexOf(QLatin1Char('/'), 8);
    return slash < 0 ? address : address.left(slash + 1);
}
