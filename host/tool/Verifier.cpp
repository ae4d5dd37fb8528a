// Verification of written symbols through the readers, when they are built in.
#include "host/tool/Verifier.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <algorithm>

#ifdef SVX_HOST_HAVE_READERS
#include "host/readers/Readers.h"
#endif

namespace svx::host {

bool readersAvailable() {
#ifdef SVX_HOST_HAVE_READERS
    return true;
#else
    return false;
#endif
}

void requireReaders() {
    if (!readersAvailable()) {
        throw ToolError(exitStatus::noReader,
                        "--verify: this svxhost was built without zxing-cpp and libdmtx; install "
                        "them (scripts/install-deps) and rebuild");
    }
}

#ifdef SVX_HOST_HAVE_READERS

namespace {

GrayImage scaled(const GrayImage& image, int scale) {
    if (scale == 1) {
        return image;
    }
    GrayImage out;
    out.width = image.width * scale;
    out.height = image.height * scale;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* source = &image.pixels[static_cast<std::size_t>(y / scale) *
                                                   static_cast<std::size_t>(image.width)];
        std::uint8_t* target =
            &out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width)];
        for (int x = 0; x < out.width; ++x) {
            target[x] = source[x / scale];
        }
    }
    return out;
}

Verdict compare(const std::optional<DecodedSymbol>& decoded, const char* reader,
                std::span<const std::uint8_t> message) {
    Verdict verdict;
    verdict.reader = reader;
    if (!decoded) {
        verdict.reason = verdict.reader + " found no symbol";
    } else if (!std::equal(decoded->bytes.begin(), decoded->bytes.end(), message.begin(),
                           message.end())) {
        verdict.reason = verdict.reader + " read " + std::to_string(decoded->bytes.size()) +
                         " bytes that differ from the " + std::to_string(message.size()) +
                         "-byte message";
    } else {
        verdict.matches = true;
    }
    return verdict;
}

} // namespace

Verdict verifySymbol(const GrayImage& image, const std::optional<SymbolShape>& shape,
                     std::span<const std::uint8_t> message) {
    const int modulePixels = shape ? shape->modulePixels : 1;
    const GrayImage big = scaled(image, std::max(1, (3 + modulePixels - 1) / modulePixels));
    if (shape && shape->side == 144) {
        return compare(decodeWithDmtx(big), "libdmtx", message);
    }
    Verdict verdict = compare(decodeWithZxing(big), "zxing-cpp", message);
    if (!verdict.matches && !shape) {
        verdict = compare(decodeWithDmtx(big), "libdmtx", message);
    }
    return verdict;
}

#else

Verdict verifySymbol(const GrayImage&, const std::optional<SymbolShape>&,
                     std::span<const std::uint8_t>) {
    requireReaders();
    return {};
}

#endif

} // namespace svx::host
