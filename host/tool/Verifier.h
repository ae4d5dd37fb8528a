// SPDX-License-Identifier: Apache-2.0
// Reading a written symbol back with an independent reader and comparing the bytes.
#pragma once

#include "host/readers/GrayImage.h"
#include "host/tool/ImageFiles.h"

#include <cstdint>
#include <span>
#include <string>

namespace svx::host {

// Whether this build has the readers (zxing-cpp and libdmtx).
bool readersAvailable();

// Throws ToolError (no-reader status) when verification of this format is asked for and the
// build lacks the readers, or librsvg for SVG.
void requireReaders(ImageFormat format);

struct Verdict {
    bool matches = false;
    std::string reader; // the reader asked: "zxing-cpp" or "libdmtx"
    std::string reason; // why it does not match, when it does not
};

// Decodes an image of three or more pixels per module (ReadBack's reader image) with zxing-cpp,
// or libdmtx for the 144 x 144 symbol, and compares its bytes with the message. side is the
// symbol's size in modules, 0 when unknown: then zxing-cpp is tried first, then libdmtx.
Verdict verifySymbol(const GrayImage& image, int side, std::span<const std::uint8_t> message);

} // namespace svx::host
