#include "gui/compact/CompactAddresses.h"

#include "core/settings/ServerConfig.h"

#include <QByteArray>

namespace {

// The text's Latin-1 bytes, percent-encoded but for the unreserved characters (a character outside Latin-1
// goes as "?").
QString latin1Encoded(const QString &text)
{
    return QString::fromLatin1(text.toLatin1().toPercentEncoding());
}

} // namespace

QString CompactAddresses::strongMotionArchive(const ServerConfig &servers)
{
    return servers.base(QStringLiteral("neic")) + QStringLiteral("/research/strongmotion/effects/shake/archive/");
}

QString CompactAddresses::recentWorldwide(const ServerConfig &servers)
{
    return servers.base(QStringLiteral("neic")) + QStringLiteral("/recenteqsww/");
}

QString CompactAddresses::searchQuery(const ServerConfig &servers, const QString &typed)
{
    return servers.base(QStringLiteral("websearch")) + QStringLiteral("/custom?q=") + latin1Encoded(typed)
           + QStringLiteral("&sa=Search&client=") + latin1Encoded(servers.searchClient())
           + QStringLiteral("&forid=1&ie=ISO-8859-1&oe=ISO-8859-1&cof=GALT:#9A2C06;GL:1;DIV:#33FFFF;VLC:D03500;"
                            "AH:center;BGC:99CCFF;LBGC:CCE5F9;ALC:440066;LC:440066;T:336699;GFNT:223472;"
                            "GIMP:223472;FORID:1;&hl=en");
}
