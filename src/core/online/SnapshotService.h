#pragma once

#include <functional>

// The world snapshot: the newest worldwide event into the Global Monitor line and the hit map.
class SnapshotService
{
public:
    virtual ~SnapshotService() = default;
    // Returns at once; done runs when the snapshot is over, whatever its outcome.
    virtual void refreshWorldSnapshot(std::function<void()> done = {}) = 0;
    // The "Refresh" link of the main window: runs a snapshot, then disables the link.
    virtual void refreshLinkClicked() { refreshWorldSnapshot({}); }
    // Enabled only after a snapshot that left the Global Monitor line empty.
    virtual bool refreshLinkEnabled() const { return false; }
    // The Global Monitor line is hidden until the first snapshot has run.
    virtual bool lineShown() const { return false; }
};
