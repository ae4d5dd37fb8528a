// SPDX-License-Identifier: Apache-2.0
// The generation model: parameter reads, encodation, the image size checks and the quiet zone.
#include "fuzz/GenerationModel.h"

#include "encodation/DataMatrixEncoder.h"
#include "fuzz/FuzzCheck.h"
#include "symbol/CodewordBuffer.h"
#include "symbol/DataMatrixEncoderException.h"
#include "symbol/SymbolAttributes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace svx::fuzz {
namespace {

// Works out what one generate call should return from the parameter model and the message, then
// holds a returned image against that answer. predict runs its checks in a fixed order and returns
// the code of the first one that fails, so swapping two checks changes the answer for input that
// breaks both. When all pass it fills in the sizes and offsets that checkImage uses, first for the
// record's fields and then for the pixels. checkImage divides by moduleSize, so it needs an
// Expected from a successful prediction.
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

// Length times resolution, plus one half, truncated: none when it leaves the 32-bit range.
std::optional<std::int32_t> toPixels(double length, double resolution) {
    const double product = length * resolution;
    // NaN would slip through the range test below, because both comparisons are false for it, and
    // the cast would then be undefined.
    if (!std::isfinite(product)) {
        return std::nullopt;
    }
    // 0.01 at 300 gives 3.5 and so 3 pixels; 0.001 at 300 gives 0.8 and so 0.
    const double truncated = std::trunc(product + 0.5);
    if (truncated < -2147483648.0 || truncated > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(truncated);
}

Expected only(std::int32_t code) {
    return {{code}};
}

} // namespace

Expected predict(const ParamsModel& model, MessageBytes message) {
    // The dialect test must come before any lookup, since a lookup uses the dialect as an index
    // into the key tables.
    if (!model.listBuilds() || model.dialect() < 0) {
        return only(SVX_ERR_PARAMETER);
    }
    const Lookup resolution = model.getReal(5);
    if (resolution.kind != Lookup::value) {
        return only(SVX_ERR_PARAMETER);
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(resolution.real >= 1.0)) {
        return only(SVX_ERR_RESOLUTION);
    }
    const Lookup width = model.getReal(3);
    if (width.kind != Lookup::value) {
        return only(SVX_ERR_PARAMETER);
    }
    const std::optional<std::int32_t> pw = toPixels(width.real, resolution.real);
    if (!pw) {
        return only(SVX_ERR_WIDTH);
    }
    const Lookup height = model.getReal(4);
    if (height.kind != Lookup::value) {
        return only(SVX_ERR_PARAMETER);
    }
    const std::optional<std::int32_t> ph = toPixels(height.real, resolution.real);
    if (!ph) {
        return only(SVX_ERR_HEIGHT);
    }
    std::int32_t m = 0;
    // Dialect 0 gives the module width as an Integer in pixels; the others give a Real length that
    // is scaled by the resolution.
    if (model.dialect() == 0) {
        const Lookup module = model.getInteger(8);
        if (module.kind != Lookup::value) {
            return only(SVX_ERR_PARAMETER);
        }
        m = module.integer;
    } else {
        const Lookup module = model.getReal(8);
        if (module.kind != Lookup::value) {
            return only(SVX_ERR_PARAMETER);
        }
        const std::optional<std::int32_t> pixels = toPixels(module.real, resolution.real);
        if (!pixels) {
            return only(SVX_ERR_XSYMWIDTH);
        }
        m = *pixels;
    }
    // Catches zero and negative Integers as well as lengths that round down to no pixel.
    if (m < 1) {
        return only(SVX_ERR_XSYMWIDTH);
    }
    CodewordBuffer codewords;
    std::int32_t sizeIndex = -1;
    try {
        DataMatrixEncoder{}.encode(message, codewords, sizeIndex);
    } catch (const DataMatrixEncoderException&) {
        return only(SVX_ERR_MESSAGE_TOO_BIG);
    }
    Expected e;
    e.modules = SymbolAttributes::columns(sizeIndex); // every square size has rows == columns
    e.moduleSize = m;
    // Needs 64 bits: 10 modules of 2147483647 pixels are far beyond the 32-bit range.
    const std::int64_t side = std::int64_t{e.modules} * m;
    // A requested side that rounds to zero or less means the default, the symbol plus one module
    // of quiet zone at both ends: 10 modules of 3 pixels give 30 + 6 = 36.
    e.width = *pw > 0 ? *pw : side + 2 * std::int64_t{m};
    e.height = *ph > 0 ? *ph : side + 2 * std::int64_t{m};
    // A default side beyond 32 bits first, then the quiet zone, then the byte count. Requested
    // sides are 32-bit already; the product of two sides within 32 bits fits 64.
    if (e.width > int32Max) {
        return only(SVX_ERR_WIDTH);
    }
    if (e.height > int32Max) {
        return only(SVX_ERR_HEIGHT);
    }
    // An image narrower than the symbol gives a zero or negative margin, which is below m because
    // m is at least 1. An odd spare pixel goes to the right or the bottom.
    const std::int64_t left = (e.width - side) / 2;
    const std::int64_t top = (e.height - side) / 2;
    if (left < m || top < m) {
        return only(SVX_ERR_IMAGE_TOO_SMALL);
    }
    // Rows are padded to whole bytes: 36 pixels take 5 bytes, so 36 rows take 180.
    e.bytes = (e.width + 7) / 8 * e.height;
    if (e.bytes > int32Max) {
        return only(SVX_ERR_HEIGHT);
    }
    e.left = static_cast<std::int32_t>(left);
    e.top = static_cast<std::int32_t>(top);
    e.codes = {SVX_OK};
    return e;
}

void checkImage(const SVXImageRecord& r, const Expected& e) {
    check(r.data != nullptr, "a success without a block");
    check(r.width == e.width && r.height == e.height, "the image has another size");
    const std::int64_t stride = (std::int64_t{r.width} + 7) / 8;
    check(r.byteCount == stride * r.height, "byteCount disagrees with width and height");
    check(r.format == 1 && r.reserved == 0, "format or reserved");
    const auto rowAt = [&](std::int64_t y) { return r.data + y * stride; };
    const auto pixel = [&](std::int64_t x, std::int64_t y) {
        // The leftmost pixel is the highest bit and a set bit is light: x = 10 is bit 5 of byte 1.
        return (rowAt(y)[x / 8] >> (7 - x % 8)) & 1;
    };
    const std::int64_t side = std::int64_t{e.modules} * e.moduleSize;
    const std::vector<std::uint8_t> light(static_cast<std::size_t>(stride), 0xFF);
    for (std::int64_t y = 0; y < r.height; ++y) {
        if (y < e.top || y >= e.top + side) {
            check(std::memcmp(rowAt(y), light.data(), light.size()) == 0,
                  "a dark pixel or pad bit above or below the symbol");
            continue;
        }
        // Every pixel row of a module row repeats its first one.
        const std::int64_t first = e.top + (y - e.top) / e.moduleSize * e.moduleSize;
        if (y != first) {
            check(std::memcmp(rowAt(y), rowAt(first), light.size()) == 0,
                  "a module that is not one colour from top to bottom");
            continue;
        }
        // Runs to the end of the last byte, so at width 36 the pad bits 36 to 39 are tested as
        // well.
        for (std::int64_t x = 0; x < stride * 8; ++x) {
            if (x < e.left || x >= e.left + side) {
                check(pixel(x, y) == 1, "a dark pixel or pad bit beside the symbol");
                continue;
            }
            const std::int64_t mx = e.left + (x - e.left) / e.moduleSize * e.moduleSize;
            check(pixel(x, y) == pixel(mx, y), "a module that is not one colour across");
        }
    }
    // One pixel stands for the whole module, which holds only because the loop above has shown the
    // modules to be uniform.
    const auto dark = [&](std::int32_t row, std::int32_t col) {
        return pixel(e.left + std::int64_t{col} * e.moduleSize,
                     e.top + std::int64_t{row} * e.moduleSize) == 0;
    };
    const std::int32_t last = e.modules - 1;
    for (std::int32_t i = 0; i < e.modules; ++i) {
        // The left column and the bottom row are solid. The corners agree with the clock patterns
        // because the module count is even, which makes last odd.
        check(dark(i, 0) && dark(last, i), "the solid finder edges");
        check(dark(0, i) == (i % 2 == 0), "the clock pattern along the top");
        check(dark(i, last) == (i % 2 == 1), "the clock pattern down the right side");
    }
}

} // namespace svx::fuzz
