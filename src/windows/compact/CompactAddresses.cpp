#include "windows/compact/CompactAddresses.h"

#include "startup/ServerConfig.h"

#include <QUrl>

namespace {

QString utf8Encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString latin1Encoded(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    QString out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'
                           || u == '.' || u == '_' || u == '~';
        if (plain)
            out += QLatin1Char(char(u));
        else
            out += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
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

QString CompactAddresses::mapQuery(const ServerConfig &servers, const QString &place)
{
    return servers.base(QStringLiteral("maps")) + QStringLiteral("/maps?near=") + utf8Encoded(place);
}

QString CompactAddresses::searchQuery(const ServerConfig &servers, const QString &typed)
{
    return servers.base(QStringLiteral("websearch")) + QStringLiteral("/custom?q=") + latin1Encoded(typed)
           + QStringLiteral("&sa=Search&client=") + latin1Encoded(servers.searchClient())
           + QStringLiteral("&forid=1&ie=ISO-8859-1&oe=ISO-8859-1&cof=GALT:#9A2C06;GL:1;DIV:#33FFFF;VLC:D03500;"
                            "AH:center;BGC:99CCFF;LBGC:CCE5F9;ALC:440066;LC:440066;T:336699;GFNT:223472;"
                            "GIMP:223472;FORID:1;&hl=en");
}
