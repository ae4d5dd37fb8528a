// SPDX-License-Identifier: Apache-2.0
// One zxing-cpp generation through its public writer. Its public API has no shape option, so
// it may choose a rectangular size; the tables show what it chose.
#include "bench/ZxingEncoder.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <string>

namespace svx::bench {

SymbolSize ZxingEncoder::encode(std::span<const std::uint8_t> message) {
    // The writer takes wide characters; one per byte keeps every byte value 0-255 as it is.
    std::wstring contents(message.begin(), message.end());
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::DataMatrix);
    writer.setMargin(1);
    try {
        // Asked for no size, the writer paints a pixel per module; a larger side is filled by
        // whole modules. The margin adds a module on every side.
        const ZXing::BitMatrix matrix = writer.encode(contents, width, height);
        if (width == 0 && moduleSize > 1) {
            width = matrix.width() * moduleSize;
            height = matrix.height() * moduleSize;
            return {matrix.height() - 2, matrix.width() - 2};
        }
        const int m = width == 0 ? 1 : moduleSize;
        return {matrix.height() / m - 2, matrix.width() / m - 2};
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace svx::bench
