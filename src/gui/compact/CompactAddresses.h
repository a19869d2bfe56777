#pragma once

#include <QString>

class ServerConfig;

// The addresses the compact displays open. Hosts are configuration; the paths are fixed. Texts that come
// from pages or from the user are percent-encoded into the query, so they cannot add parameters of their own.
class CompactAddresses
{
public:
    static QString strongMotionArchive(const ServerConfig &servers);
    static QString recentWorldwide(const ServerConfig &servers);
    // The search box's query. The page is asked for ISO-8859-1, so the text goes in as Latin-1 bytes.
    static QString searchQuery(const ServerConfig &servers, const QString &typed);
};
