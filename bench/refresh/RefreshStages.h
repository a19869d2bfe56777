#pragma once

#include <QtGlobal>
#include <functional>

namespace benchmark {
class State;
}

// Where a refresh's time goes: each step timed as the refresh cycle calls it, summed over the timed refreshes.
struct RefreshStages
{
    enum Step { Scan, AppendHistory, UpdateHistoryList, AppendEventLog, Paint, Count };
    static constexpr const char *kNames[Count] = {"scan_ms", "append_history_ms", "update_history_list_ms",
                                                  "append_event_log_ms", "paint_ms"};
    void time(Step step, const std::function<void()> &f);
    // Each step's milliseconds per iteration, as the benchmark's counters.
    void report(benchmark::State &state) const;

    qint64 ns[Count] = {};
};
