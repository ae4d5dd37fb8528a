// The parameter records of one generation, copied with their byte strings, found by name.
#pragma once

#include "params/GenParamKey.h"
#include "params/GenParamList.h"
#include "params/GenParamRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace svx {

// What a dialect reader reads: every record as the host sent it, except that a Bytes record's
// address names this copy's own bytes (null when empty), so nothing points into host memory,
// and that the bytes of a name field after the name's zero are unspecified where the name ends
// in the field's first sixteen bytes (the ones a GenParamKey compares). In the order of the
// host's array; the first of a name wins. Copying the records' fields costs a few stores per
// record, where a GenParamList builds a parameter of each.
class GenParamRecords {
public:
    // Lists up to this long, whose byte strings are each at most inlineStringBytes long, are
    // kept here without an allocation. A longer list takes one for its records, and byte
    // strings that pass the inline room one for all of them.
    static constexpr std::size_t inlineCapacity = GenParamList::inlineCapacity;
    static constexpr std::size_t inlineStringBytes = 15;

    // records: count consecutive records (may be null when count is 0). Throws
    // SVXGenParamException reason 1 for a Bytes record with length > 0 and a null address, and
    // allocation failures.
    GenParamRecords(const GenParamRecord* records, std::uint32_t count);
    // The records of the list's parameters, with copies of their byte strings.
    explicit GenParamRecords(const GenParamList& list);
    GenParamRecords(const GenParamRecords&) = delete;
    GenParamRecords& operator=(const GenParamRecords&) = delete;
    ~GenParamRecords() = default;

    // The first record whose name is the key's (see GenParamKey); null if none. Valid while
    // this copy lives.
    const GenParamRecord* find(const GenParamKey& key) const noexcept {
        for (const GenParamRecord& record : records) {
            if (key.matches(record)) {
                return &record;
            }
        }
        return nullptr;
    }

    std::size_t size() const noexcept { return records.size(); }

private:
    // Gives every Bytes record among the records in place its own copy of its bytes.
    void copyByteStrings();

    std::span<GenParamRecord> records;
    std::array<GenParamRecord, inlineCapacity> inlineRecords;
    std::vector<GenParamRecord> heapRecords;
    std::array<std::uint8_t, inlineCapacity * inlineStringBytes> inlineBytes;
    std::vector<std::uint8_t> heapBytes;
};

} // namespace svx
