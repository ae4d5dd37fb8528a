// SPDX-License-Identifier: Apache-2.0
// The common part of a dialect reader: its own copy of the records, the dialect, the table
// builders.
#pragma once

#include "params/GenParamList.h"
#include "params/GenParamRecords.h"

#include <cstdint>

namespace svx {

class GenParamsBase {
public:
    virtual ~GenParamsBase() = default;

    GenParamsBase(const GenParamsBase&) = delete;
    GenParamsBase& operator=(const GenParamsBase&) = delete;

protected:
    // The copy holds no record yet: which records it takes depends on the names of the key
    // tables, which the derived reader builds, so the reader fills it (GenParamRecords::take).
    GenParamsBase() noexcept {}

    // Each fills its own dialect's key table; an entry already present stays as it is.
    virtual void buildKeyTable0() = 0;
    virtual void buildKeyTable1() = 0;
    virtual void buildKeyTable2() = 0;

    GenParamRecords params;
    std::int32_t dialect = 0; // 0 until detected, then 0, 1 or 2
};

} // namespace svx
