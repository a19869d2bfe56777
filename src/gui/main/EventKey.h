#pragma once

#include <QString>
#include <QStringList>

// How one event of the event table is named towards the vendor server: columns 1 to 5 joined with "-",
// every "/" turned into ":".
class EventKey
{
public:
    static QString fromCells(const QStringList &cells);
};
