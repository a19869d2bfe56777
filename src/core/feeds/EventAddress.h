#pragma once

#include <QString>

// Where an event's page is. The zone pages write an event's page as a path on their own server ("recenteqs/...",
// "/recenteqs_sub/ak3.html") or as a whole address (the machine-readable feeds, mirrors); every caller that opens
// or downloads such a page reads the link here, against the host root of the server the rows came from.
class EventAddress
{
public:
    // A link with a scheme is a whole address and stands as it is; "//host/..." takes the root's scheme; any other
    // link is a path on the root's host, with or without its leading "/". Empty when the link is empty, or when it
    // is a path and there is no root to read it against.
    static QString resolve(const QString &hostRoot, const QString &link);
};
