// SPDX-License-Identifier: Apache-2.0
// The default size, the margins and the byte count of a symbol's image, checked in that order.
#include "symbol/ImageGeometry.h"

#include "symbol/DataMatrixEncoderException.h"

#include <limits>
#include <stdexcept>

namespace svx {
namespace {

using Code = DataMatrixEncoderException::errorCode;

// Sizes are worked out in 64 bits so that no product of a hostile size can wrap.
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void fail(Code code) {
    throw DataMatrixEncoderException(code);
}

} // namespace

ImageGeometry::ImageGeometry(std::int32_t rows, std::int32_t columns, std::int32_t width,
                             std::int32_t height, std::int32_t moduleSize)
    : rows_(rows), columns_(columns), moduleSize_(moduleSize) {
    if (moduleSize < 1) {
        throw std::invalid_argument("module size below one pixel");
    }
    if (rows < 0 || columns < 0) {
        throw std::invalid_argument("negative module count");
    }
    const std::int64_t m = moduleSize;
    const std::int64_t symbolWidth = columns * m;
    const std::int64_t symbolHeight = rows * m;
    const std::int64_t w = width > 0 ? width : symbolWidth + 2 * m;
    const std::int64_t h = height > 0 ? height : symbolHeight + 2 * m;
    if (w > int32Max) {
        fail(Code::WIDTH);
    }
    if (h > int32Max) {
        fail(Code::HEIGHT);
    }
    // Integer division toward zero: an odd free space gives its extra pixel to the right or
    // bottom margin, and a negative one of -1 still yields a margin of 0.
    const std::int64_t left = (w - symbolWidth) / 2;
    const std::int64_t top = (h - symbolHeight) / 2;
    if (left < m || top < m) {
        fail(Code::IMAGE_TOO_SMALL);
    }
    if ((w + 7) / 8 * h > int32Max) {
        fail(Code::HEIGHT);
    }
    width_ = static_cast<std::int32_t>(w);
    height_ = static_cast<std::int32_t>(h);
    left_ = static_cast<std::int32_t>(left);
    top_ = static_cast<std::int32_t>(top);
}

} // namespace svx
