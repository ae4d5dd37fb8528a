// SPDX-License-Identifier: Apache-2.0
// What the boundary adds to every table call: the floating-point state handling, timed alone
// and inside the cheapest slot.
#pragma once

#include "bench/PluginSession.h"
#include "bench/ResultTable.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace svx::bench {

class BoundaryCost {
public:
    explicit BoundaryCost(std::shared_ptr<const PluginSession> session);

    // Registers the benchmarks; the collector writes their medians into cellsByName's cells.
    void registerBenchmarks(std::map<std::string, ResultCell*>& cellsByName);
    // A Markdown table of nanoseconds per call.
    void print(std::ostream& out) const;

private:
    std::shared_ptr<const PluginSession> session;
    ResultCell scopeAlone;
    ResultCell noOperationSlot;
};

} // namespace svx::bench
