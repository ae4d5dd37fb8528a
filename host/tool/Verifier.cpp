// SPDX-License-Identifier: Apache-2.0
// Verification of written symbols through the readers, when they are built in.
#include "host/tool/Verifier.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/SvgRaster.h"
#include "host/tool/ToolError.h"

#include <algorithm>

#ifdef SVX_HOST_HAVE_READERS
#include "host/readers/Readers.h"
#endif

namespace svx::host {

// Checks that a decoded image carries exactly the bytes of its message. What the build includes
// decides the path: with the readers, verifySymbol picks a decoder by symbol side and hands its
// result to compare, which turns it into a Verdict. Without them, verifySymbol ends in the
// ToolError that requireReaders throws. A mismatch is returned in the Verdict, not thrown.
bool readersAvailable() {
#ifdef SVX_HOST_HAVE_READERS
    return true;
#else
    return false;
#endif
}

void requireReaders(ImageFormat format) {
    if (!readersAvailable()) {
        throw ToolError(exitStatus::noReader,
                        "--verify: this svxhost was built without zxing-cpp and libdmtx; install "
                        "them (scripts/install-deps) and rebuild");
    }
    if (format == ImageFormat::svg && !svgRendererAvailable()) {
        throw ToolError(exitStatus::noReader,
                        "--verify: this svxhost was built without librsvg, which renders SVG for "
                        "the reader; install librsvg2-dev (scripts/install-deps) and rebuild");
    }
}

#ifdef SVX_HOST_HAVE_READERS

namespace {

Verdict compare(const std::optional<DecodedSymbol>& decoded, const char* reader,
                std::span<const std::uint8_t> message) {
    Verdict verdict;
    verdict.reader = reader;
    if (!decoded) {
        // An empty optional means nothing was decoded; a decoded symbol with zero bytes goes on to
        // the comparison and matches an empty message.
        verdict.reason = verdict.reader + " found no symbol";
    } else if (!std::equal(decoded->bytes.begin(), decoded->bytes.end(), message.begin(),
                           message.end())) {
        // The two counts can be equal, as when one byte of 12 differs, since std::equal with both
        // ends given checks length and content.
        verdict.reason = verdict.reader + " read " + std::to_string(decoded->bytes.size()) +
                         " bytes that differ from the " + std::to_string(message.size()) +
                         "-byte message";
    } else {
        verdict.matches = true;
    }
    return verdict;
}

} // namespace

Verdict verifySymbol(const GrayImage& image, int side, std::span<const std::uint8_t> message) {
    if (side == 144) {
        return compare(decodeWithDmtx(image), "libdmtx", message);
    }
    Verdict verdict = compare(decodeWithZxing(image), "zxing-cpp", message);
    // A known side keeps zxing-cpp's failure as final. With side 0 the second verdict replaces the
    // first, so if both fail only libdmtx's reason is reported.
    if (!verdict.matches && side == 0) {
        verdict = compare(decodeWithDmtx(image), "libdmtx", message);
    }
    return verdict;
}

#else

Verdict verifySymbol(const GrayImage&, int, std::span<const std::uint8_t>) {
    // Always throws here, because readersAvailable() is false in this build; the return below is
    // never reached.
    requireReaders(ImageFormat::png);
    return {};
}

#endif

} // namespace svx::host
