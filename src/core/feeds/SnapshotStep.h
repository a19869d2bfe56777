#pragma once

#include <QString>

class EventFields;
struct ScanContext;

// What the world snapshot does with the newest event: the Global Monitor line and one new hit.
class SnapshotStep
{
public:
    // eventPage is the absolute address of the event's page, kept as the line's tag.
    static void show(const EventFields &fields, const QString &eventPage, ScanContext &context);
};
