// SPDX-License-Identifier: Apache-2.0
// One zint generation as its documentation shows it: create, encode to a raster buffer, delete.
#include "bench/ZintEncoder.h"

#include <zint.h>

namespace svx::bench {

SymbolSize ZintEncoder::encode(std::span<const std::uint8_t> message) {
    zint_symbol* symbol = ZBarcode_Create();
    if (symbol == nullptr) {
        return {};
    }
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_3 = DM_SQUARE;
    symbol->input_mode = DATA_MODE | (fast ? FAST_MODE : 0);
    // zint's raster scale 1 paints a module as 2 x 2 pixels; 0.5 gives one pixel per module,
    // like the other encoders. The quiet zone of one module matches ours.
    symbol->scale = 0.5f * static_cast<float>(moduleSize);
    symbol->whitespace_width = 1;
    symbol->whitespace_height = 1;
    SymbolSize size;
    const int status =
        ZBarcode_Encode_and_Buffer(symbol, message.data(), static_cast<int>(message.size()), 0);
    if (status < ZINT_ERROR && symbol->bitmap != nullptr) {
        size = {symbol->rows, symbol->width};
    }
    ZBarcode_Delete(symbol);
    return size;
}

} // namespace svx::bench
