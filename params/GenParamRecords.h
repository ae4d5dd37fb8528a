// SPDX-License-Identifier: Apache-2.0
// The records of one generation that a dialect reader can ask for: the first of each name it
// knows, copied with its byte string.
#pragma once

#include "params/GenParamList.h"
#include "params/GenParamNameSet.h"
#include "params/GenParamRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace svx {

// What a dialect reader reads: for each slot of a name set, the first record of that name in
// the host's array, as the host sent it except that the name field is not copied (its bytes
// are unspecified) and a Bytes record's address names this copy's own bytes (null when empty),
// so nothing points into host memory. Records of other names are only checked. One pass over
// the host's array places every record, where a search by name would pass over it once for
// each name looked up.
class GenParamRecords {
public:
    // Byte strings up to this many bytes in all are kept here without an allocation; more take
    // one allocation for all of them.
    static constexpr std::size_t inlineStringBytes = 256;

    // Holds no record until take. The record room is left unwritten: it is user-provided so
    // that no value-initialisation clears it.
    GenParamRecords() noexcept {}
    GenParamRecords(const GenParamRecords&) = delete;
    GenParamRecords& operator=(const GenParamRecords&) = delete;
    ~GenParamRecords() = default;

    // Copies the first record of each name of the set from count consecutive records (may be
    // null when count is 0), once, into a copy that holds none yet. Throws
    // SVXGenParamException reason 1 for any Bytes record with length > 0 and a null address,
    // whatever its name, and allocation failures.
    void take(const GenParamRecord* records, std::uint32_t count, const GenParamNameSet& names);
    // The same over the records of the list's parameters.
    void take(const GenParamList& list, const GenParamNameSet& names);

    // The first record whose name is that of the set's slot; null if none, or for slot -1.
    // Valid while this copy lives.
    const GenParamRecord* find(int slot) const noexcept {
        if (slot < 0 || (present >> slot & 1u) == 0) {
            return nullptr;
        }
        return &records[static_cast<std::size_t>(slot)];
    }

private:
    // Copies the record into its slot when it is the first of a name of the set.
    void place(const GenParamRecord& record, const GenParamNameSet& names);
    // Gives every Bytes record among those placed its own copy of its bytes.
    void copyByteStrings();

    static_assert(GenParamNameSet::capacity <= 32, "one bit of `present` per slot");
    std::array<GenParamRecord, GenParamNameSet::capacity> records;
    std::uint32_t present = 0;
    std::uint32_t withBytes = 0; // the placed Bytes records of length > 0
    std::array<std::uint8_t, inlineStringBytes> inlineBytes;
    std::vector<std::uint8_t> heapBytes;
};

} // namespace svx
