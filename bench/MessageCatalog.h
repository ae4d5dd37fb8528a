// SPDX-License-Identifier: Apache-2.0
// The fixed set of benchmark messages: named classes of lengths and alphabets, from one seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace svx::bench {

struct BenchMessage {
    std::string name;                // as it appears in the tables, e.g. "500 random bytes"
    std::vector<std::uint8_t> bytes; // the message itself
};

class MessageCatalog {
public:
    // The fixed classes, short to long.
    static std::vector<BenchMessage> classes();

    // Random bytes from 10 bytes up to the largest square symbol's Base 256 capacity, to show
    // how cost grows with length.
    static std::vector<BenchMessage> lengthSweep();
    // The classes that the module-size sweep paints at 1 to 10 pixels a module: short, medium
    // and near the largest symbol.
    static std::vector<BenchMessage> moduleSweep();
};

} // namespace svx::bench
