// SPDX-License-Identifier: Apache-2.0
// Lengths and module widths whose product with the resolution lies at a rounding boundary,
// with the image size double arithmetic gives.
//
// The plug-in rounds a product by adding 0.5 in double precision and truncating. Decimal
// lengths are not exact in binary, so a product meant as k + 0.5 may come out exactly k + 0.5
// although the true product of the two doubles is a little smaller ("from below"), or one ulp
// below or above k + 0.5. A 32-bit build that keeps the product in an x87 register (64-bit
// mantissa) rounds the "from below" cases down, one pixel short; those rows name the size such
// a build gives, and they fail unless the 32-bit builds do their arithmetic in SSE2.
#pragma once

#include "host/DialectParams.h"

#include <cstdint>
#include <ostream>

namespace svx::test {

struct RoundingCase {
    const char* name;
    host::SymbolGeometry geometry; // resolution, width, height, moduleWidth
    std::int32_t width;            // expected image size in pixels
    std::int32_t height;
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }
};

// "A" is a 10 x 10 symbol: with width and height 0 the image is 12 modules square. A module
// width of about 1/resolution keeps the module at 1 pixel where the image size is tested.
// clang-format off
inline const RoundingCase roundingCases[] = {
    // Width and Height: 13.5 and 22.5 exactly in double, the true products just below.
    {"size_half_from_below_150dpi", {150, 0.09, 0.15, 0.0067}, 14, 23},   // x87: 13 x 22
    {"size_half_from_below_300dpi", {300, 0.045, 0.075, 0.0034}, 14, 23}, // x87: 13 x 22
    {"size_half_from_below_600dpi", {600, 0.0225, 0.0375, 0.0017}, 14, 23}, // x87: 13 x 22
    // 16.5 and 19.5 exactly in double, the true products just above.
    {"size_half_from_above", {150, 0.11, 0.13, 0.0067}, 17, 20},
    // Exactly representable: 72 x 0.1875 is 13.5 in any precision.
    {"size_exact_half", {72, 0.1875, 0.3125, 0.014}, 14, 23},
    // 61.49999999999999 and 85.49999999999999: one ulp below the half rounds down.
    {"size_one_ulp_below_half_150dpi", {150, 0.41, 0.57, 0.0067}, 61, 85},
    {"size_one_ulp_below_half_300dpi", {300, 0.205, 0.285, 0.0034}, 61, 85},
    // 25.500000000000004 and 121.50000000000001: one ulp above rounds up.
    {"size_one_ulp_above_half", {150, 0.17, 0.81, 0.0067}, 26, 122},
    // ModuleWidth x Resolution at 4.5 and 1.5 from below: modules of 5 and 2 pixels.
    {"module_half_from_below_150dpi", {150, 0, 0, 0.03}, 60, 60},   // x87: 4-pixel modules, 48
    {"module_half_from_below_300dpi", {300, 0, 0, 0.015}, 60, 60},  // x87: 48
    {"module_half_from_below_200dpi", {200, 0, 0, 0.0075}, 24, 24}, // x87: 1-pixel modules, 12
    // 1.5 from above, and 3.5000000000000004.
    {"module_half_from_above", {150, 0, 0, 0.01}, 24, 24},
    {"module_one_ulp_above_half", {200, 0, 0, 0.0175}, 48, 48},
};
// clang-format on

} // namespace svx::test
