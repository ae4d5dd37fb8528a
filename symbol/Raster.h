// SPDX-License-Identifier: Apache-2.0
// A 1-bit image: 0 = dark, rows padded to whole bytes, most significant bit leftmost.
#pragma once

#include "symbol/ImageRecord.h"

#include <cstdint>
#include <memory>

namespace svx {

class Raster {
public:
    // An entirely light image. Throws std::length_error, before allocating, for a negative size
    // or one whose byte count exceeds INT32_MAX.
    Raster(std::int32_t width, std::int32_t height);
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    virtual ~Raster() = default;

    // Clears to dark every pixel of the half-open rectangle [x0, x1) x [y0, y1) when the lowest
    // bit of color is 0; leaves the image alone when it is 1. Never sets a pixel light. Parts
    // outside the image are ignored.
    void fillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  std::int32_t color);

    // Describes the image in record (format 1); the raster keeps the array.
    void toRecord(ImageRecord& record) const;

    // Hands the array over; the raster then holds none.
    std::unique_ptr<std::uint8_t[]> detachPixels() noexcept { return std::move(pixels); }

    std::int32_t byteCount() const { return stride * height; }
    bool isLight(std::int32_t x, std::int32_t y) const;

    std::unique_ptr<std::uint8_t[]> pixels; // stride x height bytes, top row first
    std::int32_t width;
    std::int32_t height;
    std::int32_t stride; // bytes per row: width / 8 rounded up
};

} // namespace svx
