// SPDX-License-Identifier: Apache-2.0
// Prints what the plug-in at the given path (or the one this build made) answers to a fixed
// list of 20,000 requests, one line each: the request's number, dialect and message length,
// the return code, and for an image its size and an FNV-1a hash of its bytes. Two builds
// answer alike exactly when their listings are the same, and a difference names its request.
//
// The requests mix messages that favour each encodation scheme, lengths up to beyond the
// largest symbol, all three dialects, module sizes on both sides of a pixel rounding boundary,
// images too small for their symbol, and hostile numbers.
#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/Plugin.h"
#include "host/PluginLibrary.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr int requestCount = 20000;

// xorshift64*, seeded once: the list is the same on every run and every processor.
class Random {
public:
    std::uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // A fraction in [0, 1) from the top 53 bits, exact in a double.
    double fraction() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
};

constexpr std::string_view alphabets[] = {
    "0123456789",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ",
    "abcdefghijklmnopqrstuvwxyz0123456789 ",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r",
    "AAAAaaaa00000000\r*> \x80\xE9\xFF\x01",
    "", // any byte
};

std::vector<std::uint8_t> message(Random& random) {
    const std::size_t length = random.below(8) == 0 ? random.below(1700) : random.below(80);
    const std::string_view alphabet = alphabets[random.below(std::size(alphabets))];
    std::vector<std::uint8_t> bytes(length);
    for (auto& byte : bytes) {
        byte = alphabet.empty()
                   ? static_cast<std::uint8_t>(random.next() >> 56)
                   : static_cast<std::uint8_t>(alphabet[random.below(alphabet.size())]);
    }
    return bytes;
}

constexpr double resolutions[] = {1, 72, 96, 150, 200, 300, 600, 1200};

// A module width in the host's unit: whole pixels for dialect 0, otherwise a length whose
// product with the resolution lands on, just below or just above a half pixel, or anywhere.
double moduleWidth(Random& random, int dialect, double resolution) {
    const double pixels = 1.0 + static_cast<double>(random.below(6));
    if (dialect == 0) {
        return pixels;
    }
    switch (random.below(4)) {
    case 0:
        return (pixels + 0.5) / resolution;
    case 1:
        return std::nextafter((pixels - 0.5) / resolution, 0.0);
    case 2:
        return std::nextafter((pixels + 0.5) / resolution, 1.0);
    default:
        return (pixels - 0.5 + random.fraction()) / resolution;
    }
}

// An image side in the host's unit: mostly 0 (sized to the symbol), else up to 200 pixels.
double side(Random& random, double resolution) {
    return random.below(3) == 0 ? random.fraction() * 200.0 / resolution : 0.0;
}

svx::host::SymbolGeometry geometry(Random& random, int dialect) {
    const double resolution = resolutions[random.below(std::size(resolutions))];
    svx::host::SymbolGeometry g{resolution, side(random, resolution), side(random, resolution),
                                moduleWidth(random, dialect, resolution)};
    if (dialect != 0 && random.below(50) == 0) {
        constexpr double hostile[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(), -1.0, 1e300,
                                      std::numeric_limits<double>::denorm_min()};
        const double value = hostile[random.below(std::size(hostile))];
        switch (random.below(3)) {
        case 0:
            g.resolution = value;
            break;
        case 1:
            g.width = value;
            break;
        default:
            g.moduleWidth = value;
        }
    }
    return g;
}

std::uint64_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0xCBF29CE484222325ull;
    for (std::uint8_t byte : bytes) {
        value = (value ^ byte) * 0x100000001B3ull;
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const svx::host::PluginLibrary library(argc > 1 ? argv[1] : SVX_PLUGIN_PATH);
        const svx::host::Plugin plugin(library.table());
        const svx::host::Encoder encoder(library.table());
        Random random;
        for (int i = 0; i < requestCount; ++i) {
            const int dialect = static_cast<int>(random.below(3));
            const std::vector<std::uint8_t> bytes = message(random);
            const svx::host::ParamListBuilder params =
                svx::host::buildDialectParams(dialect, geometry(random, dialect));
            const svx::host::GenerateResult result = encoder.generate(params.records(), bytes);
            std::printf("%d %d %zu %d", i, dialect, bytes.size(), result.code);
            if (result.image) {
                std::printf(" %d x %d %016llx", result.image->width(), result.image->height(),
                            static_cast<unsigned long long>(
                                fnv1a({result.image->data(),
                                       static_cast<std::size_t>(result.image->byteCount())})));
            }
            std::printf("\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svx_answer_list: %s\n", e.what());
        return 1;
    }
    return 0;
}
