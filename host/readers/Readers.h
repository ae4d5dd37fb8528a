// SPDX-License-Identifier: Apache-2.0
// Independent Data Matrix readers, zxing-cpp and libdmtx, used as black boxes to check symbols.
#pragma once

#include "host/readers/GrayImage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace svx::host {

struct DecodedSymbol {
    std::vector<std::uint8_t> bytes; // the message as the reader returns it
    int rows = 0; // symbol size in modules, when the reader reports it (0 otherwise)
    int columns = 0;
};

// zxing-cpp, told that the image is a pure symbol. It cannot read one pixel per module, so
// hand it an image scaled up (3 pixels per module or more). It reads the 144 x 144 size only in
// a non-standard interleave, so use libdmtx for that size.
std::optional<DecodedSymbol> decodeWithZxing(const GrayImage& image);

// libdmtx. Slower, and reads every size in the standard's interleave.
std::optional<DecodedSymbol> decodeWithDmtx(const GrayImage& image);

// The reader that applies to a symbol of the given side in modules: zxing-cpp below 144,
// libdmtx at 144.
std::optional<DecodedSymbol> decodeWithApplicableReader(const GrayImage& image, int symbolSide);

} // namespace svx::host
