// SPDX-License-Identifier: Apache-2.0
// The parameter record as it crosses the boundary: the public C record, checked to its layout.
#pragma once

#include "params/GenParamType.h"
#include "svx/svx_interface.h"

#include <cstddef>
#include <cstdint>

namespace svx {

// name[256], type at 256, a 4-byte pad, the 8-byte value area at 264, length at 272 and a pad
// to 280. The pads are explicit because on i386 Linux a double in a struct is only 4-aligned;
// on 64-bit targets the native pointer of a Bytes value fills the whole value area.
using GenParamRecord = SVXGenParamRecord;

inline constexpr std::size_t genParamNameSize = SVX_PARAM_NAME_SIZE;
// The longest name a record or a constructor can carry: the field keeps a terminating zero.
inline constexpr std::size_t genParamMaxNameLength = genParamNameSize - 1;

static_assert(sizeof(GenParamRecord) == 280);
static_assert(offsetof(GenParamRecord, name) == 0);
static_assert(sizeof(GenParamRecord::name) == genParamNameSize);
static_assert(offsetof(GenParamRecord, type) == 256);
static_assert(offsetof(GenParamRecord, reserved0) == 260);
static_assert(offsetof(GenParamRecord, value) == 264);
static_assert(sizeof(GenParamRecord::value) == 8);
static_assert(offsetof(GenParamRecord, length) == 272);
static_assert(offsetof(GenParamRecord, reserved1) == 276);
static_assert(sizeof(const std::uint8_t*) <= sizeof(GenParamRecord::value));
static_assert(toCode(GenParamType::Int16) == SVX_PARAM_INT16);
static_assert(toCode(GenParamType::Int32) == SVX_PARAM_INT32);
static_assert(toCode(GenParamType::Integer) == SVX_PARAM_INTEGER);
static_assert(toCode(GenParamType::Real) == SVX_PARAM_REAL);
static_assert(toCode(GenParamType::Bytes) == SVX_PARAM_BYTES);
static_assert(sizeof(double) == 8 && sizeof(std::int32_t) == 4 && sizeof(std::int16_t) == 2);

} // namespace svx
