// SPDX-License-Identifier: Apache-2.0
// One generation parameter: its own record image, its name and its own copy of any byte string.
#pragma once

#include "params/GenParamRecord.h"
#include "params/GenParamType.h"
#include "params/GenParamValue.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace svx {

// Invariants: record.name holds the name's nameLength characters and zeros up to the end of the
// field; for a Bytes parameter the record's address names valueBytes' first byte (null when
// empty) and length is its size, so nothing ever points into host memory. Values are read only
// as the kind stored; any other read throws SVXGenParamException reason 1.
//
// Nothing but a long byte string costs an allocation: the name is kept in the record itself,
// and the byte string in a std::string, whose short-string storage keeps up to 15 bytes
// (libstdc++'s, "ScrivlaneData" included) inside the parameter.
class GenParam {
public:
    // Throws reason 1 for a Bytes record with length > 0 and a null address (see the source).
    explicit GenParam(const GenParamRecord& source);
    // Names longer than 255 characters are cut at 255.
    GenParam(std::string_view name, std::int16_t value);
    // type: Integer (the default) or Int32; any other throws reason 1.
    GenParam(std::string_view name, std::int32_t value, GenParamType type = GenParamType::Integer);
    GenParam(std::string_view name, double value);
    GenParam(std::string_view name, std::span<const std::uint8_t> bytes);

    GenParam(const GenParam& other);
    GenParam(GenParam&& other) noexcept;
    GenParam& operator=(const GenParam& other);
    GenParam& operator=(GenParam&& other) noexcept;
    ~GenParam() = default;

    std::string getName() const { return std::string(nameView()); }
    std::string_view nameView() const noexcept { return {record.name, nameLength}; }
    std::int32_t getType() const noexcept { return record.type; }
    const GenParamRecord& getRecord() const noexcept { return record; }

    std::int32_t getInteger() const { return integerOf(record); }
    double getReal() const { return realOf(record); }
    std::vector<std::uint8_t> getBytes() const;
    // The stored bytes without a copy; valid while this parameter lives unchanged.
    std::span<const std::uint8_t> bytesView() const;
    std::int32_t getIntegerOr(std::int32_t fallback) const noexcept {
        return holds(record, GenParamType::Integer) ? integerOf(record) : fallback;
    }
    double getRealOr(double fallback) const noexcept {
        return holds(record, GenParamType::Real) ? realOf(record) : fallback;
    }

    void setBytes(std::span<const std::uint8_t> bytes);

private:
    GenParam(std::string_view name, GenParamType type);
    void setName(std::string_view name);
    void pointAtOwnBytes() noexcept;

    GenParamRecord record;
    std::size_t nameLength = 0;
    std::string valueBytes; // any bytes, zeros included; a string only for its short storage
};

} // namespace svx
