#pragma once

#include "core/graph/GraphService.h"
#include "core/online/SnapshotService.h"
#include "core/stores/EventLogService.h"
#include "core/stores/HistoryService.h"

#include <QStringList>

// Records, in one list, what the refresh asked of the history, the log, the graph and the snapshot.
struct ServiceRecorder : HistoryService, EventLogService, GraphService, SnapshotService
{
    bool AppendHistory() override;
    void UpdateHistoryList() override { calls << QStringLiteral("UpdateHistoryList"); }
    void AppendEventLog() override { calls << QStringLiteral("AppendEventLog"); }
    void UpdateShowLogLink() override { calls << QStringLiteral("UpdateShowLogLink"); }
    void DrawLocalGraph(int mode) override { calls << QStringLiteral("DrawLocalGraph %1").arg(mode); }
    bool isOpen() const override { return graphOpen; }
    void RefreshWorldSnapshot(std::function<void()> done) override;

    QStringList calls;
    bool historyWorks = true;
    bool graphOpen = false;
};
