// Margins, the quiet-zone check and the module squares.
#include "symbol/SymbolRenderer.h"

#include "plugin/DataMatrixEncoderException.h"

#include <cstddef>
#include <cstring>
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

// Up to this module size a pixel row is packed through a 64-bit accumulator.
constexpr std::int32_t maxPackedModule = 32;

// Writes module row i into an all-light pixel row, bit by bit without branching on the
// modules: module j covers pixels left + j * m to left + (j + 1) * m - 1, and 1 is light.
void packModuleRow(std::uint8_t* row, const ModuleMatrix& matrix, std::int32_t i, std::int64_t left,
                   std::int32_t m) {
    const std::uint64_t light = (std::uint64_t{1} << m) - 1;
    const std::uint8_t* const modules =
        matrix.modules.get() +
        static_cast<std::size_t>(i) * static_cast<std::size_t>(matrix.columns);
    auto byte = static_cast<std::size_t>(left / 8);
    auto pending = static_cast<std::int32_t>(left % 8);    // bits in acc not yet written
    std::uint64_t acc = (std::uint64_t{1} << pending) - 1; // the quiet zone in the first byte
    for (std::int32_t j = 0; j < matrix.columns; ++j) {
        // All ones for a light module, else 0, by masking: a branch here would mispredict on
        // every other module.
        const std::uint64_t isLight = modules[j] == 0 ? 1 : 0;
        acc = (acc << m) | (light & (0 - isLight));
        pending += m;
        while (pending >= 8) {
            pending -= 8;
            row[byte++] = static_cast<std::uint8_t>(acc >> pending);
            acc &= (std::uint64_t{1} << pending) - 1;
        }
    }
    if (pending > 0) {
        // The rest of the last byte is quiet zone or row padding: light.
        row[byte] = static_cast<std::uint8_t>((acc << (8 - pending)) | (0xFFu >> pending));
    }
}

// The same for any module size: one rectangle per run of dark modules.
void fillDarkRuns(Raster& raster, const ModuleMatrix& matrix, std::int32_t i, std::int64_t left,
                  std::int32_t y0, std::int32_t m) {
    for (std::int32_t j = 0; j < matrix.columns;) {
        if (matrix.at(i, j) == 0) {
            ++j;
            continue;
        }
        const std::int32_t runStart = j;
        while (j < matrix.columns && matrix.at(i, j) != 0) {
            ++j;
        }
        const auto x0 = static_cast<std::int32_t>(left + std::int64_t{runStart} * m);
        const auto x1 = static_cast<std::int32_t>(left + std::int64_t{j} * m);
        raster.fillRect(x0, y0, x1, y0 + 1, 0);
    }
}

} // namespace

std::unique_ptr<Raster> SymbolRenderer::render(const ModuleMatrix& matrix, std::int32_t width,
                                               std::int32_t height, std::int32_t moduleSize) const {
    if (moduleSize < 1) {
        throw std::invalid_argument("module size below one pixel");
    }
    if (matrix.rows < 0 || matrix.columns < 0 ||
        (matrix.modules == nullptr && matrix.rows != 0 && matrix.columns != 0)) {
        throw std::invalid_argument("module matrix without its modules");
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
    // Each module row is painted into its first pixel row and copied to the other
    // moduleSize - 1: the same pixels as one square per module. Every coordinate lies inside
    // the image, so it fits 32 bits.
    const auto stride = static_cast<std::size_t>(raster->stride);
    for (std::int32_t i = 0; i < matrix.rows; ++i) {
        const auto y0 = static_cast<std::int32_t>(top + i * m);
        std::uint8_t* const first = raster->pixels.get() + static_cast<std::size_t>(y0) * stride;
        if (moduleSize <= maxPackedModule) {
            packModuleRow(first, matrix, i, left, moduleSize);
        } else {
            fillDarkRuns(*raster, matrix, i, left, y0, moduleSize);
        }
        for (std::int32_t dy = 1; dy < moduleSize; ++dy) {
            std::memcpy(first + static_cast<std::size_t>(dy) * stride, first, stride);
        }
    }
    return raster;
}

} // namespace svx
