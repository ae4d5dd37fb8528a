// SPDX-License-Identifier: Apache-2.0
// Allocation, rectangle filling and description of a 1-bit raster.
#include "symbol/Raster.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace svx {
namespace {

// Keeps a monochrome image as one packed array and darkens rectangles in it by clearing bits. The
// row width is validated and computed while the members are initialised, so a bad size throws
// before anything is allocated. Painting, describing and reading all then rely on that stride to
// find a row.
std::int32_t checkedStride(std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0) {
        throw std::length_error("raster size out of range");
    }
    // Adding the remainder separately, not width + 7, keeps a width near INT32_MAX from
    // overflowing; the 64-bit type does the same for the product below.
    const std::int64_t stride = width / 8 + (width % 8 != 0 ? 1 : 0);
    if (stride * height > std::numeric_limits<std::int32_t>::max()) {
        throw std::length_error("raster larger than 2 GiB");
    }
    return static_cast<std::int32_t>(stride);
}

} // namespace

Raster::Raster(std::int32_t width_, std::int32_t height_)
    : width(width_), height(height_), stride(checkedStride(width_, height_)) {
    const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    pixels = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    std::memset(pixels.get(), 0xFF, bytes);
}

void Raster::fillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                      std::int32_t color) {
    // A raster whose array was detached keeps its dimensions, so the pointer needs its own test.
    if ((color & 1) != 0 || !pixels) {
        return;
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    // Past this point x1 is at least 1, which keeps the shift counts below within 0-7.
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Bytes [first, last] of a row are touched: a partial mask at either end, whole bytes
    // between them.
    const std::int32_t first = x0 / 8;
    const std::int32_t last = (x1 - 1) / 8;
    const auto headMask = static_cast<std::uint8_t>(0xFF >> (x0 % 8));
    // For x0 = 3 and x1 = 13, headMask is 0x1F in byte 0 and tailMask 0xF8 in byte 1.
    const auto tailMask = static_cast<std::uint8_t>(0xFF << (7 - (x1 - 1) % 8));
    for (std::int32_t y = y0; y < y1; ++y) {
        std::uint8_t* row = pixels.get() + static_cast<std::ptrdiff_t>(y) * stride;
        if (first == last) {
            row[first] &= static_cast<std::uint8_t>(~(headMask & tailMask));
            continue;
        }
        row[first] &= static_cast<std::uint8_t>(~headMask);
        if (last - first > 1) {
            std::memset(row + first + 1, 0, static_cast<std::size_t>(last - first - 1));
        }
        row[last] &= static_cast<std::uint8_t>(~tailMask);
    }
}

// The record borrows the pointer, so it must not be used after the raster frees its array.
void Raster::toRecord(ImageRecord& record) const {
    record.data = pixels.get();
    record.byteCount = byteCount();
    record.width = width;
    record.height = height;
    record.format = 1;
    record.reserved = 0;
}

// Requires coordinates inside the image and an array still held; x = 10 reads bit 5 of byte 1.
bool Raster::isLight(std::int32_t x, std::int32_t y) const {
    const std::uint8_t byte =
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
               static_cast<std::size_t>(x / 8)];
    return ((byte >> (7 - x % 8)) & 1) != 0;
}

} // namespace svx
