// SPDX-License-Identifier: Apache-2.0
// Adding names to the set and finding a record's name in it.
#include "params/GenParamNameSet.h"

#include <cstring>

namespace svx {

// Probes with the same hash and step as slotOf, so a name added here is found there.
int GenParamNameSet::add(std::string_view name) noexcept {
    if (name.size() > genParamMaxNameLength || name.find('\0') != std::string_view::npos) {
        return -1;
    }
    // Zero-filled, so a zero always ends the copied name.
    GenParamRecord record{};
    std::memcpy(record.name, name.data(), name.size());
    std::size_t at = bucketOf(record);
    for (; buckets[at] != empty; at = (at + 1) % bucketCount) {
        if (keys[static_cast<std::size_t>(buckets[at])].matches(record)) {
            return buckets[at];
        }
    }
    // Tested after the search, so a full set still finds names it holds.
    if (count == capacity) {
        return -1;
    }
    std::array<char, genParamMaxNameLength>& kept = names[count];
    std::memcpy(kept.data(), name.data(), name.size());
    // Built over the kept bytes, so the caller's may go afterwards.
    keys[count] = GenParamKey(std::string_view(kept.data(), name.size()));
    buckets[at] = static_cast<std::int8_t>(count);
    return static_cast<int>(count++);
}

} // namespace svx
