// SPDX-License-Identifier: Apache-2.0
// One generate call: the host's records and message in, the pixel block out.
#include "plugin/SymbolEncoder.h"

#include "pipeline/SymbolGenerator.h"
#include "plugin/BoundaryGuard.h"

#include <span>

namespace svx {

std::int32_t SymbolEncoder::generate(const GenParamRecord* records, std::uint32_t count,
                                     const SVXMessageRecord* message, SVXImageRecord* result) {
    const SVXMessageRecord& messageRecord = require(message);
    SVXImageRecord& out = require(result);
    if (count > 0) {
        require(records);
    }
    if (messageRecord.length > 0) {
        require(messageRecord.bytes);
    }
    // The generation only reads the message while this call lasts, so it reads the host's bytes
    // in place rather than a copy that could be as large as the length claims. The records are
    // copied once, into the generation's own parameter list, before anything else is read.
    const MessageBytes bytes(messageRecord.bytes, messageRecord.length);
    const std::span<const GenParamRecord> params(records, count);

    // The generation writes out only once nothing can fail. The raster's pixel array, allocated
    // by this library with new[] and exactly byteCount bytes long, becomes the host's block as
    // it is: freeResult releases it with delete[].
    SymbolGenerator{}.run(bytes, params, out);
    return SVX_OK;
}

std::int32_t SymbolEncoder::freeResult(const SVXImageRecord* result) {
    delete[] require(result).data;
    return SVX_OK;
}

} // namespace svx
