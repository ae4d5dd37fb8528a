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
    explicit GenParamsBase(const GenParamList& list) : params(list) {}
    // The copy made straight from the host's records, with no list in between.
    GenParamsBase(const GenParamRecord* records, std::uint32_t count) : params(records, count) {}

    // Each fills its own dialect's key table; an entry already present stays as it is.
    virtual void buildKeyTable0() = 0;
    virtual void buildKeyTable1() = 0;
    virtual void buildKeyTable2() = 0;

    GenParamRecords params;
    std::int32_t dialect = 0; // 0 until detected, then 0, 1 or 2
};

} // namespace svx
