#include "RefreshStages.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

void RefreshStages::time(Step step, const std::function<void()> &f)
{
    QElapsedTimer clock;
    clock.start();
    f();
    ns[step] += clock.nsecsElapsed();
}

void RefreshStages::report(benchmark::State &state) const
{
    for (int k = 0; k < Count; ++k)
        state.counters[kNames[k]] = benchmark::Counter(double(ns[k]) / 1e6, benchmark::Counter::kAvgIterations);
}
