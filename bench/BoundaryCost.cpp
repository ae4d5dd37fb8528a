// SPDX-License-Identifier: Apache-2.0
// The floating-point scope on its own, and the noOperation slot that runs nothing but the guard.
#include "bench/BoundaryCost.h"

#include "plugin/FloatingPointScope.h"

#include <benchmark/benchmark.h>
#include <iomanip>

namespace svx::bench {

BoundaryCost::BoundaryCost(std::shared_ptr<const PluginSession> session_)
    : session(std::move(session_)) {}

// The map receives pointers to this object's own cells, so the object must stay alive and in place
// until the run has ended. Each key must equal the registered name, because the collector finds
// the cell by it.
void BoundaryCost::registerBenchmarks(std::map<std::string, ResultCell*>& cellsByName) {
    cellsByName["boundary/floating-point scope"] = &scopeAlone;
    benchmark::RegisterBenchmark("boundary/floating-point scope", [](benchmark::State& state) {
        for (auto _ : state) {
            // Built and destroyed in every iteration, so the time covers both saving and
            // restoring.
            const FloatingPointScope scope;
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    cellsByName["boundary/noOperation slot"] = &noOperationSlot;
    // Captures the table's address; the session member keeps the session behind it alive during
    // the run.
    benchmark::RegisterBenchmark("boundary/noOperation slot", [table = &session->table()](
                                                                  benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(table->noOperation());
        }
    })->Unit(benchmark::kMicrosecond);
}

void BoundaryCost::print(std::ostream& out) const {
    // Medians are stored in microseconds: 0.0125 prints as 12.5 ns. A benchmark that did not run
    // keeps its cell's initial value.
    const auto nanos = [](const ResultCell& cell) { return cell.medianMicros * 1000.0; };
    out << "\n| At the boundary, per table call (one per generation) | ns |\n|---|---:|\n"
        << std::fixed << std::setprecision(1)
        << "| floating-point state saved, set and given back | " << nanos(scopeAlone) << " |\n"
        << "| the noOperation slot through the table (guard and state included) | "
        << nanos(noOperationSlot) << " |\n";
    out.unsetf(std::ios::fixed);
}

} // namespace svx::bench
