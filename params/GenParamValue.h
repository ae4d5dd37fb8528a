// SPDX-License-Identifier: Apache-2.0
// Reading the value of a parameter record, only as the kind it holds.
#pragma once

#include "params/GenParamRecord.h"
#include "params/GenParamType.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace svx {

// Throws SVXGenParamException reason 1 (wrong kind). Out of line, so that the reads below
// stay small enough to inline.
[[noreturn]] void throwWrongKind();

inline bool holds(const GenParamRecord& record, GenParamType type) noexcept {
    return record.type == toCode(type);
}

// Each read throws reason 1 for a record of another kind.
inline std::int32_t integerOf(const GenParamRecord& record) {
    if (!holds(record, GenParamType::Integer)) {
        throwWrongKind();
    }
    std::int32_t value = 0;
    std::memcpy(&value, &record.value, sizeof value);
    return value;
}

// Inlined in every build, unoptimised ones included: a call would return the double through the
// x87 stack on 32-bit x86, and the plug-in executes no x87 instruction (FloatingPointScope).
[[gnu::always_inline]] inline double realOf(const GenParamRecord& record) {
    if (!holds(record, GenParamType::Real)) {
        throwWrongKind();
    }
    double value = 0.0;
    std::memcpy(&value, &record.value, sizeof value);
    return value;
}

// The bytes the record points to (no address when length is 0).
inline std::span<const std::uint8_t> bytesOf(const GenParamRecord& record) {
    if (!holds(record, GenParamType::Bytes)) {
        throwWrongKind();
    }
    const std::uint8_t* address = nullptr;
    std::memcpy(&address, &record.value, sizeof address);
    return {address, record.length};
}

} // namespace svx
