// Copying the host's records and their byte strings.
#include "params/GenParamRecords.h"

#include "params/GenParamType.h"
#include "params/GenParamValue.h"

#include <cstddef>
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

// The bytes of a name field that GenParamKey compares as words: holdsZeroByte tests them as
// two 64-bit words.
constexpr std::size_t nameHead = GenParamKey::wordsBytes;
static_assert(nameHead == 2 * sizeof(std::uint64_t) && nameHead <= genParamNameSize);

// A record's fields after its name: type, value, length and the pads, in one piece.
constexpr std::size_t fieldsAt = offsetof(GenParamRecord, type);
static_assert(fieldsAt == genParamNameSize);

// Whether one of the sixteen bytes at `bytes` is zero, two words at a time: a byte's top bit
// survives (word - 0x01...01) & ~word only where the byte is zero, or after a lower zero byte.
bool holdsZeroByte(const char* bytes) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t tops = 0x8080808080808080u;
    std::uint64_t words[2];
    std::memcpy(words, bytes, sizeof words);
    return ((((words[0] - ones) & ~words[0]) | ((words[1] - ones) & ~words[1])) & tops) != 0;
}

// A name that ends in the field's first sixteen bytes is copied only that far: the bytes after
// its zero are never read, since a key matches or turns it away on those sixteen. A short name
// then costs a copy of 40 bytes instead of 280. The head is tested in the copy, so the host's
// field is read once.
void copyRecord(const GenParamRecord& from, GenParamRecord& to) noexcept {
    std::memcpy(to.name, from.name, nameHead);
    if (!holdsZeroByte(to.name)) {
        std::memcpy(to.name + nameHead, from.name + nameHead, genParamNameSize - nameHead);
    }
    std::memcpy(reinterpret_cast<unsigned char*>(&to) + fieldsAt,
                reinterpret_cast<const unsigned char*>(&from) + fieldsAt,
                sizeof(GenParamRecord) - fieldsAt);
}

} // namespace

GenParamRecords::GenParamRecords(const GenParamRecord* source, std::uint32_t count) {
    if (count > inlineCapacity) {
        heapRecords.assign(source, source + count);
        records = heapRecords;
    } else {
        records = std::span(inlineRecords.data(), count);
        for (std::uint32_t i = 0; i < count; ++i) {
            copyRecord(source[i], records[i]);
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
