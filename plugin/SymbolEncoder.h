// SPDX-License-Identifier: Apache-2.0
// The encoder object: one generation per generate call, and the release of its images.
#pragma once

#include "params/GenParamRecord.h"
#include "plugin/EncoderBase.h"
#include "plugin/EncoderContext.h"
#include "svx/svx_interface.h"

#include <cstdint>

namespace svx {

// Keeps no state between calls. The context is the host's companion object; the encoder
// neither reads nor owns it.
class SymbolEncoder final : public EncoderBase {
public:
    explicit SymbolEncoder(EncoderContext* companion) noexcept : context(companion) {}
    ~SymbolEncoder() override = default;

    std::int32_t noOperation() override { return SVX_OK; }

    // Returns SVX_OK with *result describing a new pixel block the caller releases through
    // freeResult. Throws what the generation throws, and SVXException SVX_ERR_INTERNAL for a
    // null message or result, null records with count > 0, or null message bytes with
    // length > 0; *result is written only on success, and a failure leaves nothing allocated.
    std::int32_t generate(const GenParamRecord* records, std::uint32_t count,
                          const SVXMessageRecord* message, SVXImageRecord* result);

    // Releases the block of a result that generate filled; a null data is accepted. The record
    // is not changed. Throws SVXException SVX_ERR_INTERNAL for a null record.
    std::int32_t freeResult(const SVXImageRecord* result);

private:
    [[maybe_unused]] EncoderContext* context;
};

} // namespace svx
