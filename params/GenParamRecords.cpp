// SPDX-License-Identifier: Apache-2.0
// Placing the host's records in the slots of their names, and copying their byte strings.
#include "params/GenParamRecords.h"

#include "params/GenParamType.h"
#include "params/GenParamValue.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace svx {
namespace {

// Turns a run of host records into an owned copy in two phases. First each record passes through
// place, which checks it and keeps it if it is the first of its slot; then copyByteStrings moves
// the kept strings into one block. Between the phases the kept records still hold host addresses,
// so a take is complete only after the second. The bits of present and withBytes carry the state
// from one phase to the other.
const std::uint8_t* addressOf(const GenParamRecord& record) noexcept {
    const std::uint8_t* address = nullptr;
    std::memcpy(&address, &record.value, sizeof address);
    return address;
}

// Clears all eight bytes first: a 4-byte pointer would otherwise leave the host's bytes in the
// other half.
void pointAt(GenParamRecord& record, const std::uint8_t* address) noexcept {
    std::memset(&record.value, 0, sizeof record.value);
    std::memcpy(&record.value, &address, sizeof address);
}

// A record's fields after its name: type, value, length and the pads, in one piece.
constexpr std::size_t fieldsAt = offsetof(GenParamRecord, type);
constexpr std::size_t fieldsSize = sizeof(GenParamRecord) - fieldsAt;
static_assert(fieldsAt == genParamNameSize);

} // namespace

// The fields are read from the host once, into the slot or a scratch record, and checked in
// that copy: what is kept is what was checked.
[[gnu::always_inline]] inline void GenParamRecords::place(const GenParamRecord& from,
                                                          const GenParamNameSet& names) {
    const int slot = names.slotOf(from);
    // The sign test comes first because a shift by -1 is undefined.
    const bool first = slot >= 0 && (present >> slot & 1u) == 0;
    GenParamRecord scratch;
    // Later duplicates and unknown names land in scratch, so they are still checked but cannot
    // overwrite a kept record.
    GenParamRecord& to = first ? records[static_cast<std::size_t>(slot)] : scratch;
    std::memcpy(reinterpret_cast<unsigned char*>(&to) + fieldsAt,
                reinterpret_cast<const unsigned char*>(&from) + fieldsAt, fieldsSize);
    if (holds(to, GenParamType::Bytes)) {
        if (to.length > 0 && addressOf(to) == nullptr) {
            throwWrongKind();
        }
        if (first) {
            if (to.length == 0) {
                pointAt(to, nullptr);
            } else {
                withBytes |= 1u << slot;
            }
        }
    }
    if (first) {
        // Set only after the check, so a record that throws is never findable.
        present |= 1u << slot;
    }
}

void GenParamRecords::take(const GenParamRecord* source, std::uint32_t count,
                           const GenParamNameSet& names) {
    for (std::uint32_t i = 0; i < count; ++i) {
        place(source[i], names);
    }
    copyByteStrings();
}

void GenParamRecords::take(const GenParamList& list, const GenParamNameSet& names) {
    for (const GenParam& param : list.all()) {
        place(param.getRecord(), names);
    }
    copyByteStrings();
}

void GenParamRecords::copyByteStrings() {
    if (withBytes == 0) {
        return;
    }
    std::uint64_t byteTotal = 0;
    // Each step clears the lowest set bit: 1010 in binary visits slot 1, then slot 3.
    for (std::uint32_t left = withBytes; left != 0; left &= left - 1) {
        byteTotal += records[static_cast<std::size_t>(std::countr_zero(left))].length;
    }
    std::uint8_t* room = inlineBytes.data();
    // Lengths 200 and 100 make 300, over 256, so both strings go to the heap.
    if (byteTotal > inlineBytes.size()) {
        if (byteTotal > std::numeric_limits<std::size_t>::max()) {
            throw std::length_error("byte strings larger than the address space");
        }
        heapBytes.resize(static_cast<std::size_t>(byteTotal));
        room = heapBytes.data();
    }
    for (std::uint32_t left = withBytes; left != 0; left &= left - 1) {
        GenParamRecord& record = records[static_cast<std::size_t>(std::countr_zero(left))];
        // The host address must be read here, before pointAt overwrites it.
        std::memcpy(room, addressOf(record), record.length);
        pointAt(record, room);
        room += record.length;
    }
}

} // namespace svx
