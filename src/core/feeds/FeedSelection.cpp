#include "core/feeds/FeedSelection.h"

#include "core/feeds/Zones.h"

QString FeedSelection::selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers)
{
    const QString address = Zones::selectFeedUrl(settings, servers);
    if (!address.isEmpty())
        m_feedUrl = address;
    return address;
}

QString FeedSelection::selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers, const QDateTime &now)
{
    const QString address = Zones::selectFeedUrl(settings, servers, now);
    if (!address.isEmpty())
        m_feedUrl = address;
    return address;
}
