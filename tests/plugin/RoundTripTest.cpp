// SPDX-License-Identifier: Apache-2.0
// Symbols from the loaded library, in every dialect and module size 1 to 5, read back by
// independent readers; requested sizes with odd free space show where the symbol sits.
#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/Plugin.h"
#include "tests/plugin/LoadedPlugin.h"
#include "tests/support/CaseName.h"
#include "tests/support/Decoders.h"
#include "tests/support/RasterImage.h"

#include <ostream>
#include <string>
#include <vector>

namespace svx::test {
namespace {

constexpr double dpi = 300.0;

struct RoundTripCase {
    std::string name;
    int dialect;
    int modulePixels;
    std::string message;
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

std::vector<RoundTripCase> roundTripCases() {
    const std::pair<const char*, std::string> messages[] = {
        {"text", "Hello, World! 2026"},
        {"digits", "0123456789012345678901234567890"},
        {"allBytes", allBytes()},
    };
    std::vector<RoundTripCase> cases;
    for (int dialect = 0; dialect < 3; ++dialect) {
        for (int m = 1; m <= 5; ++m) {
            for (const auto& [label, text] : messages) {
                cases.push_back({"dialect" + std::to_string(dialect) + "_module" +
                                     std::to_string(m) + "_" + label,
                                 dialect, m, text});
            }
        }
    }
    return cases;
}

// Physical sizes at 300 dpi that round back to the given pixels.
host::SymbolGeometry geometry(const RoundTripCase& c, int widthPixels, int heightPixels) {
    const double module = c.dialect == 0 ? c.modulePixels : c.modulePixels / dpi;
    return {dpi, widthPixels / dpi, heightPixels / dpi, module};
}

// The bounding box of the dark pixels: the finder's solid left column and bottom row and the
// clock tracks' dark corner modules make it exactly the symbol.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
};

Box darkBox(const host::ImageBlock& image) {
    Box box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!image.isDark(x, y)) {
                continue;
            }
            if (box.left < 0 || x < box.left) {
                box.left = x;
            }
            if (box.top < 0) {
                box.top = y;
            }
            box.right = std::max(box.right, x);
            box.bottom = y;
        }
    }
    return box;
}

class PluginRoundTrip : public LoadedPlugin, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    host::Plugin plugin{table()};
    host::Encoder encoder{table()};
};

TEST_P(PluginRoundTrip, ReaderReturnsTheMessageFromACentredSymbol) {
    const RoundTripCase& c = GetParam();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.message.data());
    const std::span<const std::uint8_t> message(bytes, c.message.size());

    // The default size is the symbol with one module of quiet zone: it gives the side.
    host::GenerateResult fitted =
        encoder.generate(host::buildDialectParams(c.dialect, geometry(c, 0, 0)).records(), message);
    ASSERT_EQ(fitted.code, SVX_OK);
    const int m = c.modulePixels;
    ASSERT_EQ(fitted.image->width() % m, 0);
    const int side = fitted.image->width() / m - 2;
    EXPECT_EQ(fitted.image->height(), fitted.image->width());

    // Free space of 2m + 5 across and 2m + 3 down: odd, so the extra pixel goes right and down.
    const int width = side * m + 2 * m + 5;
    const int height = side * m + 2 * m + 3;
    host::GenerateResult placed = encoder.generate(
        host::buildDialectParams(c.dialect, geometry(c, width, height)).records(), message);
    ASSERT_EQ(placed.code, SVX_OK);
    const host::ImageBlock& image = *placed.image;
    ASSERT_EQ(image.width(), width);
    ASSERT_EQ(image.height(), height);
    const Box box = darkBox(image);
    EXPECT_EQ(box.left, (2 * m + 5) / 2);
    EXPECT_EQ(box.top, (2 * m + 3) / 2);
    EXPECT_EQ(width - 1 - box.right, (2 * m + 5) - (2 * m + 5) / 2);
    EXPECT_EQ(height - 1 - box.bottom, (2 * m + 3) - (2 * m + 3) / 2);

    const int scale = m >= 3 ? 1 : 3;
    const GrayImage gray =
        unpackRaster(image.data(), image.width(), image.height(), image.stride(), scale);
    const auto decoded = decodeWithApplicableReader(gray, side);
    ASSERT_TRUE(decoded.has_value()) << "no symbol found, side " << side;
    EXPECT_EQ(std::string(decoded->bytes.begin(), decoded->bytes.end()), c.message);
}

INSTANTIATE_TEST_SUITE_P(Generate, PluginRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         CaseName{});

// 3000 digits need 1500 codewords in any scheme: only 144 x 144 holds them.
TEST_F(LoadedPlugin, LargestSymbolRoundTripsInEveryDialect) {
    const host::Plugin plugin(table());
    const host::Encoder encoder(table());
    std::string digits;
    for (int i = 0; i < 3000; ++i) {
        digits.push_back(static_cast<char>('0' + (i * 7 + i / 10) % 10));
    }
    const std::span<const std::uint8_t> message(
        reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size());
    for (int dialect = 0; dialect < 3; ++dialect) {
        SCOPED_TRACE("dialect " + std::to_string(dialect));
        const host::SymbolGeometry g{dpi, 0, 0, dialect == 0 ? 1.0 : 1.0 / dpi};
        const host::GenerateResult result =
            encoder.generate(host::buildDialectParams(dialect, g).records(), message);
        ASSERT_EQ(result.code, SVX_OK);
        const host::ImageBlock& image = *result.image;
        ASSERT_EQ(image.width(), 146);
        const GrayImage gray =
            unpackRaster(image.data(), image.width(), image.height(), image.stride(), 2);
        const auto decoded = decodeWithApplicableReader(gray, 144);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->bytes.begin(), decoded->bytes.end()), digits);
    }
}

} // namespace
} // namespace svx::test
