// Margins, the quiet-zone check and the module squares.
#include "symbol/SymbolRenderer.h"

#include "plugin/DataMatrixEncoderException.h"

#include <limits>
#include <stdexcept>

namespace svx {
namespace {

// Sizes are worked out in 64 bits so that no product of a hostile size can wrap.
std::int32_t toInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw std::length_error("image size out of range");
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::unique_ptr<Raster> SymbolRenderer::render(const ModuleMatrix& matrix, std::int32_t width,
                                               std::int32_t height, std::int32_t moduleSize) const {
    if (moduleSize < 1) {
        throw std::invalid_argument("module size below one pixel");
    }
    const std::int64_t m = moduleSize;
    const std::int64_t symbolWidth = static_cast<std::int64_t>(matrix.columns) * m;
    const std::int64_t symbolHeight = static_cast<std::int64_t>(matrix.rows) * m;
    const std::int32_t w = width > 0 ? width : toInt32(symbolWidth + 2 * m);
    const std::int32_t h = height > 0 ? height : toInt32(symbolHeight + 2 * m);

    // Integer division toward zero: an odd free space gives its extra pixel to the right or
    // bottom margin, and a negative one of -1 still yields a margin of 0.
    const std::int64_t left = (w - symbolWidth) / 2;
    const std::int64_t top = (h - symbolHeight) / 2;
    if (left < m || top < m) {
        throw DataMatrixEncoderException(DataMatrixEncoderException::IMAGE_TOO_SMALL);
    }

    auto raster = std::make_unique<Raster>(w, h);
    // Every coordinate below lies inside the image, so it fits 32 bits.
    const auto size = static_cast<std::int32_t>(m);
    for (std::int32_t i = 0; i < matrix.rows; ++i) {
        const auto y0 = static_cast<std::int32_t>(top + i * m);
        // One rectangle per run of dark modules: the same pixels as one per module.
        for (std::int32_t j = 0; j < matrix.columns;) {
            if (matrix.at(i, j) == 0) {
                ++j;
                continue;
            }
            const std::int32_t runStart = j;
            while (j < matrix.columns && matrix.at(i, j) != 0) {
                ++j;
            }
            const auto x0 = static_cast<std::int32_t>(left + runStart * m);
            const auto x1 = static_cast<std::int32_t>(left + j * m);
            raster->fillRect(x0, y0, x1, y0 + size, 0);
        }
    }
    return raster;
}

} // namespace svx
