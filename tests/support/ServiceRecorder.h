#pragma once

#include "core/graph/GraphService.h"
#include "core/online/SnapshotService.h"
#include "core/stores/EventLogService.h"
#include "core/stores/HistoryService.h"

#include <QStringList>

// Records, in one list, what the refresh asked of the history, the log, the graph and the snapshot.
struct ServiceRecorder : HistoryService, EventLogService, GraphService, SnapshotService
{
    bool appendHistory() override;
    void updateHistoryList() override { calls << QStringLiteral("updateHistoryList"); }
    void appendEventLog() override { calls << QStringLiteral("appendEventLog"); }
    void updateShowLogLink() override { calls << QStringLiteral("updateShowLogLink"); }
    void drawLocalGraph(int mode) override { calls << QStringLiteral("drawLocalGraph %1").arg(mode); }
    bool isOpen() const override { return graphOpen; }
    void refreshWorldSnapshot(std::function<void()> done) override;

    QStringList calls;
    bool historyWorks = true;
    bool graphOpen = false;
};
