#pragma once

// The world snapshot: the newest worldwide event into the Global Monitor line and the hit map.
class SnapshotService
{
public:
    virtual ~SnapshotService() = default;
    virtual void RefreshWorldSnapshot() = 0;
};
