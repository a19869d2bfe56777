#pragma once

#include <QString>

class ServerConfig;

// The event pages of the providers whose event services answer in text: a reply row names its event only by
// its id, and the provider publishes a page for it at a fixed address on its web site.
class EventPages
{
public:
    // The address of an event's page up to its id, which follows it as it stands in the reply (encoded where
    // it must be); empty for a service without a known event page (the row then links the service's own query
    // for the event). The service is its key in the servers file.
    static QString pageStart(const QString &service, const ServerConfig &servers);
};
