// SPDX-License-Identifier: Apache-2.0
// One libdmtx generation: create the encoder, encode into its image, destroy both.
#include "bench/DmtxEncoder.h"

#include <dmtx.h>

namespace svx::bench {

SymbolSize DmtxEncoder::encode(std::span<const std::uint8_t> message) {
    DmtxEncode* encoder = dmtxEncodeCreate();
    if (encoder == nullptr) {
        return {};
    }
    dmtxEncodeSetProp(encoder, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    // The margin is in pixels: one module of quiet zone.
    dmtxEncodeSetProp(encoder, DmtxPropModuleSize, moduleSize);
    dmtxEncodeSetProp(encoder, DmtxPropMarginSize, moduleSize);
    // Its cheapest packing: libdmtx cannot write one bit per pixel.
    dmtxEncodeSetProp(encoder, DmtxPropPixelPacking, DmtxPack8bppK);
    // The library takes a mutable pointer but only reads the message; a copy would charge it
    // for work it does not need.
    auto* input = const_cast<unsigned char*>(message.data());
    SymbolSize size;
    if (dmtxEncodeDataMatrix(encoder, static_cast<int>(message.size()), input) == DmtxPass &&
        encoder->image != nullptr) {
        size = {encoder->region.symbolRows, encoder->region.symbolCols};
    }
    dmtxEncodeDestroy(&encoder);
    return size;
}

} // namespace svx::bench
