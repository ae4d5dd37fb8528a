// Reading a written symbol back with an independent reader and comparing the bytes.
#pragma once

#include "host/readers/GrayImage.h"
#include "host/tool/SymbolShape.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace svx::host {

// Whether this build has the readers (zxing-cpp and libdmtx).
bool readersAvailable();

// Throws ToolError (no-reader status) when verification is asked for and there are no readers.
void requireReaders();

struct Verdict {
    bool matches = false;
    std::string reader; // the reader asked: "zxing-cpp" or "libdmtx"
    std::string reason; // why it does not match, when it does not
};

// Decodes the image (scaled up to at least 3 pixels per module) with zxing-cpp, or libdmtx for
// a 144 x 144 symbol, and compares its bytes with the message. Without a known grid, zxing-cpp
// is tried first, then libdmtx.
Verdict verifySymbol(const GrayImage& image, const std::optional<SymbolShape>& shape,
                     std::span<const std::uint8_t> message);

} // namespace svx::host
