// Copying the host's records and their byte strings.
#include "params/GenParamRecords.h"

#include "params/GenParamType.h"
#include "params/GenParamValue.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace svx {
namespace {

const std::uint8_t* addressOf(const GenParamRecord& record) noexcept {
    const std::uint8_t* address = nullptr;
    std::memcpy(&address, &record.value, sizeof address);
    return address;
}

void pointAt(GenParamRecord& record, const std::uint8_t* address) noexcept {
    std::memset(&record.value, 0, sizeof record.value);
    std::memcpy(&record.value, &address, sizeof address);
}

} // namespace

GenParamRecords::GenParamRecords(const GenParamRecord* source, std::uint32_t count) {
    if (count > inlineCapacity) {
        heapRecords.assign(source, source + count);
        records = heapRecords;
    } else {
        records = std::span(inlineRecords.data(), count);
        if (count > 0) {
            std::memcpy(records.data(), source, count * sizeof(GenParamRecord));
        }
    }
    copyByteStrings();
}

GenParamRecords::GenParamRecords(const GenParamList& list) {
    const std::span<const GenParam> params = list.all();
    if (params.size() > inlineCapacity) {
        heapRecords.resize(params.size());
        records = heapRecords;
    } else {
        records = std::span(inlineRecords.data(), params.size());
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        records[i] = params[i].getRecord();
    }
    copyByteStrings();
}

void GenParamRecords::copyByteStrings() {
    // The room for all strings first, counted up to a malformed record: the strings before it
    // are copied (and their allocation may fail) before it is refused, as they would be one
    // at a time.
    std::uint64_t total = 0;
    for (const GenParamRecord& record : records) {
        if (!holds(record, GenParamType::Bytes)) {
            continue;
        }
        if (record.length > 0 && addressOf(record) == nullptr) {
            break;
        }
        total += record.length;
    }
    std::uint8_t* room = inlineBytes.data();
    if (total > inlineBytes.size()) {
        if (total > std::numeric_limits<std::size_t>::max()) {
            throw std::length_error("byte strings larger than the address space");
        }
        heapBytes.resize(static_cast<std::size_t>(total));
        room = heapBytes.data();
    }
    for (GenParamRecord& record : records) {
        if (!holds(record, GenParamType::Bytes)) {
            continue;
        }
        const std::uint8_t* const from = addressOf(record);
        if (record.length > 0 && from == nullptr) {
            throwWrongKind();
        }
        if (record.length == 0) {
            pointAt(record, nullptr);
            continue;
        }
        std::memcpy(room, from, record.length);
        pointAt(record, room);
        room += record.length;
    }
}

} // namespace svx
