// SPDX-License-Identifier: Apache-2.0
// Reads the parameters of one generation by identifier, in the naming dialect the host used.
#pragma once

#include "params/GenParamId.h"
#include "params/GenParamRecord.h"
#include "params/GenParamType.h"
#include "params/GenParamValue.h"
#include "params/GenParamsBase.h"
#include "params/KeyTableEntry.h"

#include <cstdint>

namespace svx {

// Dialect 0 when "Type" is exactly the bytes "ScrivlaneData"; otherwise 2 when both
// "nCodeWordCol" and "nCodeWordRow" are present; otherwise 1. The three key tables are
// process-wide, built once by the first construction (safe against concurrent first use; a
// build interrupted by an exception is run again by the next construction), read-only after.
class EncoderGenParams final : public GenParamsBase {
public:
    // An identifier that the active dialect's table does not hold.
    class EGPInternalException {};

    // Throws SVXGenParamException reason 1 when the list's first "Type" is not a byte string.
    explicit EncoderGenParams(const GenParamList& list);
    // Over its own copy of the records it can read among count host records (records may be
    // null when count is 0), with no list in between; throws what building a GenParamList of
    // them throws, too (reason 1 for a Bytes record with length > 0 and a null address).
    EncoderGenParams(const GenParamRecord* records, std::uint32_t count);
    ~EncoderGenParams() override = default;

    // A required parameter absent: reason 2; present but of another kind: reason 1. An optional
    // one absent or of another kind gives the default; a default of another kind: reason 1.
    // Inlined in every build, for the reason realOf is.
    [[gnu::always_inline]] double getReal(GenParamId id) const {
        return realOf(answering(id, GenParamType::Real));
    }
    std::int32_t getInteger(GenParamId id) const {
        return integerOf(answering(id, GenParamType::Integer));
    }
    std::int32_t getDialect() const noexcept { return dialect; }

    // The key table of dialect 0, 1 or 2, for inspection once a construction has returned
    // (empty before); throws EGPInternalException for any other dialect.
    static const KeyTable& keyTable(std::int32_t forDialect);

protected:
    void buildKeyTable0() override;
    void buildKeyTable1() override;
    void buildKeyTable2() override;

private:
    void buildKeyTablesOnce();
    void detectDialect();
    // The record whose value a read of `kind` returns: the list's for a required entry (reason
    // 2 if absent), of whatever kind; for an optional one the list's when it is of that kind,
    // and the default otherwise (reason 1 if the default is of another kind). The read then
    // refuses a record of another kind.
    const GenParamRecord& answering(GenParamId id, GenParamType kind) const;
};

} // namespace svx
