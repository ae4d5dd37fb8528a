// SPDX-License-Identifier: Apache-2.0
// The benchmark's results per message and encoder, and their printing as Markdown tables.
#pragma once

#include "bench/AllocationCounter.h"
#include "bench/BenchEncoder.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace svx::bench {

// What one encoder did with one message.
struct ResultCell {
    SymbolSize symbol;             // as the encoder chose it; rows 0 when it failed
    AllocationCount perGeneration; // heap allocations of one generation
    double medianMicros = -1;      // median over the repetitions; negative until timed
};

class ResultTable {
public:
    // encoders: the column names in print order; peers: those among them that are rivals;
    // floor: the one that only does what no encoder avoids, which ours is compared with too.
    ResultTable(std::vector<std::string> encoders, std::vector<std::string> peers, std::string ours,
                std::string floor);

    ResultCell& cell(const std::string& message, const std::string& encoder);

    // Time, ratio to ours and symbol size per message class, allocations of ours, and the
    // summary over the classes.
    void printClasses(std::ostream& out, const std::vector<std::string>& messages) const;

    // Our cost against message length, with the fastest peer at each length.
    void printSweep(std::ostream& out, const std::vector<std::string>& messages,
                    const std::vector<std::size_t>& lengths) const;

private:
    // The fastest peer that succeeded for the message, or an empty name.
    std::string fastestPeer(const std::string& message) const;

    std::vector<std::string> encoders;
    std::vector<std::string> peers;
    std::string ours;
    std::string floor;
    std::map<std::string, std::map<std::string, ResultCell>> cells;
};

} // namespace svx::bench
