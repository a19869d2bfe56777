#pragma once

#include "core/online/SnapshotService.h"

// A world snapshot that counts its runs and is over at once.
class FakeSnapshot : public SnapshotService
{
public:
    void RefreshWorldSnapshot(std::function<void()> done) override
    {
        ++runs;
        if (done)
            done();
    }
    int runs = 0;
};
