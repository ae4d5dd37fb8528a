// Rendering: default and requested sizes, margins, the quiet-zone limit, module squares.
#include "symbol/SymbolRenderer.h"

#include "symbol/DataMatrixEncoderException.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>

namespace svx::test {
namespace {

ModuleMatrix randomMatrix(std::int32_t side, std::uint32_t seed) {
    ModuleMatrix m;
    m.reset(side, side);
    std::mt19937 random(seed);
    for (std::int32_t k = 0; k < side * side; ++k) {
        m.modules[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(random() % 2);
    }
    return m;
}

struct RenderCase {
    const char* name;
    std::int32_t width, height, moduleSize;
    std::int32_t imageWidth, imageHeight, stride, left, top;
    friend void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }
};

// A 10 x 10 matrix in every case.
const RenderCase renderCases[] = {
    {"defaultSizeModule1", 0, 0, 1, 12, 12, 2, 1, 1},
    {"defaultSizeModule3", 0, 0, 3, 36, 36, 5, 3, 3},
    {"negativeAsksForDefault", -7, -1, 2, 24, 24, 3, 2, 2},
    {"width12LeavesMargin1", 12, 0, 1, 12, 12, 2, 1, 1},
    {"width13PutsTheOddPixelRight", 13, 0, 1, 13, 12, 2, 1, 1},
    {"widthOnlyKeepsDefaultHeight", 40, 0, 1, 40, 12, 5, 15, 1},
    {"heightOnlyKeepsDefaultWidth", 0, 26, 2, 24, 26, 3, 2, 3},
    {"largerModule3", 50, 47, 3, 50, 47, 7, 10, 8},
    {"module7Unaligned", 101, 0, 7, 101, 84, 13, 15, 7},
    {"module32", 0, 0, 32, 384, 384, 48, 32, 32},
    {"module33PaintsByRectangles", 0, 401, 33, 396, 401, 50, 33, 35},
};

class SymbolRendererSize : public testing::TestWithParam<RenderCase> {};

TEST_P(SymbolRendererSize, CentresTheSymbolWithItsModulesAsSquares) {
    const RenderCase& c = GetParam();
    const ModuleMatrix matrix = randomMatrix(10, 7);
    const auto raster = SymbolRenderer{}.render(matrix, c.width, c.height, c.moduleSize);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width, c.imageWidth);
    EXPECT_EQ(raster->height, c.imageHeight);
    EXPECT_EQ(raster->stride, c.stride);
    const std::int32_t top = c.top;
    for (std::int32_t y = 0; y < raster->height; ++y) {
        for (std::int32_t x = 0; x < raster->stride * 8; ++x) {
            const std::int32_t j = x - c.left;
            const std::int32_t i = y - top;
            const bool inSymbol =
                j >= 0 && i >= 0 && j < 10 * c.moduleSize && i < 10 * c.moduleSize;
            const bool dark = inSymbol && matrix.at(i / c.moduleSize, j / c.moduleSize) != 0;
            ASSERT_EQ(raster->isLight(x, y), !dark) << "(" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SymbolRendererSize, testing::ValuesIn(renderCases),
                         [](const auto& tpi) { return std::string(tpi.param.name); });

struct TooSmallCase {
    const char* name;
    std::int32_t width, height, moduleSize;
    friend void PrintTo(const TooSmallCase& c, std::ostream* os) { *os << c.name; }
};

const TooSmallCase tooSmallCases[] = {
    {"width11", 11, 0, 1},         {"height11", 0, 11, 1},
    {"width10", 10, 12, 1},        {"narrowerThanTheSymbol", 9, 12, 1},
    {"width1", 1, 1, 1},           {"module3Width35", 35, 0, 3},
    {"module3Height35", 0, 35, 3},
};

class SymbolRendererTooSmall : public testing::TestWithParam<TooSmallCase> {};

TEST_P(SymbolRendererTooSmall, ThrowsImageTooSmall) {
    const TooSmallCase& c = GetParam();
    const ModuleMatrix matrix = randomMatrix(10, 1);
    try {
        (void)SymbolRenderer{}.render(matrix, c.width, c.height, c.moduleSize);
        FAIL() << "expected IMAGE_TOO_SMALL";
    } catch (const DataMatrixEncoderException& e) {
        EXPECT_EQ(e.getCode(), DataMatrixEncoderException::IMAGE_TOO_SMALL);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SymbolRendererTooSmall, testing::ValuesIn(tooSmallCases),
                         [](const auto& tpi) { return std::string(tpi.param.name); });

TEST(SymbolRenderer, Module3At36PixelsJustFits) {
    EXPECT_NO_THROW((void)SymbolRenderer{}.render(randomMatrix(10, 2), 36, 36, 3));
}

TEST(SymbolRenderer, AllLightMatrixLeavesEveryByteFF) {
    ModuleMatrix m;
    m.reset(10, 10);
    const auto raster = SymbolRenderer{}.render(m, 0, 0, 1);
    for (std::int32_t k = 0; k < raster->byteCount(); ++k) {
        EXPECT_EQ(raster->pixels[static_cast<std::size_t>(k)], 0xFF) << k;
    }
}

TEST(SymbolRenderer, AllDarkMatrixAt1PixelKeepsQuietZoneAndPadding) {
    ModuleMatrix m;
    m.reset(10, 10);
    for (std::int32_t k = 0; k < 100; ++k) {
        m.modules[static_cast<std::size_t>(k)] = 1;
    }
    const auto raster = SymbolRenderer{}.render(m, 0, 0, 1);
    ASSERT_EQ(raster->byteCount(), 24);
    // Rows 0 and 11: light; rows 1-10: pixels 1-10 dark, 0 and 11-15 light.
    for (std::int32_t y = 0; y < 12; ++y) {
        const bool symbolRow = y >= 1 && y <= 10;
        EXPECT_EQ(raster->pixels[static_cast<std::size_t>(2 * y)], symbolRow ? 0x80 : 0xFF) << y;
        EXPECT_EQ(raster->pixels[static_cast<std::size_t>(2 * y + 1)], symbolRow ? 0x1F : 0xFF)
            << y;
    }
}

TEST(SymbolRenderer, HostileSizesFailCleanlyInsteadOfWrapping) {
    const ModuleMatrix m = randomMatrix(10, 3);
    // (10 + 2) x 300,000,000 pixels does not fit 32 bits.
    EXPECT_THROW((void)SymbolRenderer{}.render(m, 0, 0, 300'000'000), std::length_error);
    // The width fits, but stride x height is far beyond 2 GiB.
    EXPECT_THROW((void)SymbolRenderer{}.render(m, INT32_MAX, INT32_MAX, 1), std::length_error);
    // The symbol alone is wider than any image.
    try {
        (void)SymbolRenderer{}.render(m, INT32_MAX, INT32_MAX, 1'000'000'000);
        FAIL() << "expected IMAGE_TOO_SMALL";
    } catch (const DataMatrixEncoderException& e) {
        EXPECT_EQ(e.getCode(), DataMatrixEncoderException::IMAGE_TOO_SMALL);
    }
    EXPECT_THROW((void)SymbolRenderer{}.render(m, 0, 0, 0), std::invalid_argument);
}

TEST(SymbolRenderer, RefusesAMatrixThatClaimsModulesItDoesNotHold) {
    ModuleMatrix m;
    m.rows = 10;
    m.columns = 10;
    EXPECT_THROW((void)SymbolRenderer{}.render(m, 0, 0, 1), std::invalid_argument);
}

} // namespace
} // namespace svx::test
