// SPDX-License-Identifier: Apache-2.0
// The type codes of a parameter record.
#pragma once

#include <cstdint>

namespace svx {

// The only codes the system knows; a record of any other code is kept unchanged and never
// readable. Int32 and Integer store the same thing, but only Integer is read as an integer.
enum class GenParamType : std::int32_t {
    Int16 = 2,   // 16-bit integer in the first two bytes of the value area; read by nothing
    Int32 = 3,   // 32-bit integer in the first four bytes; read by nothing
    Integer = 7, // signed 32-bit integer in the first four bytes
    Real = 9,    // IEEE 754 double in the whole value area
    Bytes = 11,  // address of a byte string in the value area, its size in length
};

constexpr std::int32_t toCode(GenParamType type) noexcept {
    return static_cast<std::int32_t>(type);
}

} // namespace svx
