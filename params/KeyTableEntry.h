// SPDX-License-Identifier: Apache-2.0
// One row of a dialect's key table: the key name with its default, and whether it is optional.
#pragma once

#include "params/GenParam.h"
#include "params/GenParamId.h"

#include <cstdint>
#include <map>

namespace svx {

struct KeyTableEntry {
    static constexpr std::int32_t required = 0; // only defaultParam's name is used
    static constexpr std::int32_t optional = 1; // defaultParam's value stands in when absent

    GenParam defaultParam; // its name is the key name in this dialect
    std::int32_t hasDefault;
};

using KeyTable = std::map<GenParamId, KeyTableEntry>;

} // namespace svx
