// SPDX-License-Identifier: Apache-2.0
// Copying records and values into a parameter, and reading them back only as the kind stored.
#include "params/GenParam.h"

#include "params/SVXGenParamException.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace svx {
namespace {

GenParamType checkedIntegerType(GenParamType type) {
    if (type != GenParamType::Integer && type != GenParamType::Int32) {
        throw SVXGenParamException(SVXGenParamException::wrongKind);
    }
    return type;
}

// A record copied as its name field and the 24 bytes after it, two copies of fixed sizes that
// compilers make with vector moves; a copy of the whole 280-byte record becomes a string
// instruction, whose start-up costs more than the copy.
void copyRecord(GenParamRecord& to, const GenParamRecord& from) noexcept {
    std::memcpy(to.name, from.name, sizeof to.name);
    constexpr std::size_t tail = sizeof(GenParamRecord) - offsetof(GenParamRecord, type);
    std::memcpy(&to.type, &from.type, tail);
}

} // namespace

GenParam::GenParam(const GenParamRecord& source) {
    copyRecord(record, source);
    // A name field without a zero byte is cut at 255 characters; nothing past the field is read.
    const void* zero = std::memchr(source.name, 0, genParamNameSize);
    nameLength = zero != nullptr
                     ? static_cast<std::size_t>(static_cast<const char*>(zero) - source.name)
                     : genParamMaxNameLength;
    // The copied field already starts with the name: only what follows it is cleared.
    std::memset(record.name + nameLength, 0, genParamNameSize - nameLength);
    if (source.type != toCode(GenParamType::Bytes)) {
        return; // the value area and length keep exactly what the host sent
    }
    const std::uint8_t* address = nullptr;
    std::memcpy(&address, &source.value, sizeof address);
    // A record that claims bytes but gives no address is malformed. Rather than read through a
    // null pointer, or quietly treat it as empty (which could change the dialect), it is
    // rejected as a value of the wrong kind: the host sees return code 7.
    if (source.length > 0 && address == nullptr) {
        throw SVXGenParamException(SVXGenParamException::wrongKind);
    }
    if (source.length == 0) {
        setBytes({}); // the address of an empty string is never read
    } else {
        setBytes(std::span<const std::uint8_t>(address, source.length));
    }
}

GenParam::GenParam(std::string_view name, GenParamType type) : record{} {
    setName(name);
    record.type = toCode(type);
}

GenParam::GenParam(std::string_view name, std::int16_t value)
    : GenParam(name, GenParamType::Int16) {
    std::memcpy(&record.value, &value, sizeof value);
}

GenParam::GenParam(std::string_view name, std::int32_t value, GenParamType type)
    : GenParam(name, checkedIntegerType(type)) {
    std::memcpy(&record.value, &value, sizeof value);
}

GenParam::GenParam(std::string_view name, double value) : GenParam(name, GenParamType::Real) {
    std::memcpy(&record.value, &value, sizeof value);
}

GenParam::GenParam(std::string_view name, std::span<const std::uint8_t> bytes)
    : GenParam(name, GenParamType::Bytes) {
    setBytes(bytes);
}

GenParam::GenParam(const GenParam& other)
    : nameLength(other.nameLength), valueBytes(other.valueBytes) {
    copyRecord(record, other.record);
    pointAtOwnBytes();
}

GenParam::GenParam(GenParam&& other) noexcept
    : nameLength(other.nameLength), valueBytes(std::move(other.valueBytes)) {
    copyRecord(record, other.record);
    pointAtOwnBytes();
    other.valueBytes.clear();
    other.pointAtOwnBytes();
}

GenParam& GenParam::operator=(const GenParam& other) {
    GenParam copy(other);
    *this = std::move(copy);
    return *this;
}

GenParam& GenParam::operator=(GenParam&& other) noexcept {
    if (this != &other) {
        copyRecord(record, other.record);
        nameLength = other.nameLength;
        valueBytes = std::move(other.valueBytes);
        pointAtOwnBytes();
        other.valueBytes.clear();
        other.pointAtOwnBytes();
    }
    return *this;
}

std::span<const std::uint8_t> GenParam::bytesView() const {
    if (record.type != toCode(GenParamType::Bytes)) {
        throw SVXGenParamException(SVXGenParamException::wrongKind);
    }
    return {reinterpret_cast<const std::uint8_t*>(valueBytes.data()), valueBytes.size()};
}

std::vector<std::uint8_t> GenParam::getBytes() const {
    const std::span<const std::uint8_t> bytes = bytesView();
    return {bytes.begin(), bytes.end()};
}

void GenParam::setBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("byte string longer than a record can describe");
    }
    // Copied aside first: bytes may be a view of this parameter's own string.
    std::string copy(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    valueBytes.swap(copy);
    record.type = toCode(GenParamType::Bytes);
    pointAtOwnBytes();
}

void GenParam::setName(std::string_view name) {
    if (name.size() > genParamMaxNameLength) {
        name = name.substr(0, genParamMaxNameLength);
    }
    nameLength = name.size();
    std::memset(record.name, 0, genParamNameSize);
    if (!name.empty()) {
        std::memcpy(record.name, name.data(), name.size());
    }
}

void GenParam::pointAtOwnBytes() noexcept {
    if (record.type != toCode(GenParamType::Bytes)) {
        return;
    }
    const auto* address =
        valueBytes.empty() ? nullptr : reinterpret_cast<const std::uint8_t*>(valueBytes.data());
    std::memset(&record.value, 0, sizeof record.value);
    std::memcpy(&record.value, &address, sizeof address);
    record.length = static_cast<std::uint32_t>(valueBytes.size());
}

} // namespace svx
