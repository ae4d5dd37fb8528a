// SPDX-License-Identifier: Apache-2.0
// The image of one symbol in pixels: its size, the margins that centre the symbol, its bytes.
#pragma once

#include <cstdint>

namespace svx {

// Worked out once per generation, before anything is painted or allocated: the pipeline checks
// the request with it and the renderer paints by it. Once constructed, the symbol with a quiet
// zone of at least one module on every side lies wholly inside the image, and the image's byte
// count fits a signed 32-bit integer, so every pixel coordinate and offset fits too.
class ImageGeometry {
public:
    // rows, columns: the symbol in modules. width, height: the requested image in pixels; 0 or
    // less asks for the symbol plus one module of quiet zone on each side. moduleSize: pixels
    // per module side. Throws DataMatrixEncoderException, in this order: WIDTH or HEIGHT when a
    // default side does not fit 32 bits; IMAGE_TOO_SMALL when the left or top margin would be
    // under one module; HEIGHT when the byte count does not fit 32 bits (blamed on the height,
    // the factor that multiplies rows which fit). std::invalid_argument for a module size
    // below 1 or a negative module count.
    ImageGeometry(std::int32_t rows, std::int32_t columns, std::int32_t width, std::int32_t height,
                  std::int32_t moduleSize);

    std::int32_t rows() const noexcept { return rows_; }
    std::int32_t columns() const noexcept { return columns_; }
    std::int32_t moduleSize() const noexcept { return moduleSize_; }
    std::int32_t width() const noexcept { return width_; }
    std::int32_t height() const noexcept { return height_; }
    // Pixels of quiet zone left of and above the symbol; the right and bottom margins take the
    // rest of the free space, so they are never smaller.
    std::int32_t left() const noexcept { return left_; }
    std::int32_t top() const noexcept { return top_; }

private:
    std::int32_t rows_;
    std::int32_t columns_;
    std::int32_t moduleSize_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
};

} // namespace svx
