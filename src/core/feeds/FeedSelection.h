#pragma once

#include <QString>

class LiveSettings;
class QDateTime;
class ServerConfig;

// The zone whose page the program reads: its index in the zone list as the settings load found it, the page
// address chosen last and the host root the rows' links are read against.
class FeedSelection
{
public:
    // The page address the zone box names now (empty when it names none). A non-empty one becomes the
    // selected page; an empty one leaves the last in place.
    QString selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers);
    // The same at the time now (the pages of today's mode are the day's).
    QString selectFeedUrl(const LiveSettings &settings, const ServerConfig &servers, const QDateTime &now);

    QString feedUrl() const { return m_feedUrl; }
    void setFeedUrl(const QString &address) { m_feedUrl = address; }
    // Scheme, host and "/" of the page the event table was read from.
    QString feedRoot() const { return m_feedRoot; }
    void setFeedRoot(const QString &root) { m_feedRoot = root; }
    // The zone's index in the list at the settings load; 0 when the text is not an entry.
    int zoneIndex() const { return m_zoneIndex; }
    void setZoneIndex(int index) { m_zoneIndex = index; }

private:
    QString m_feedUrl;
    QString m_feedRoot;
    int m_zoneIndex = 0;
};
