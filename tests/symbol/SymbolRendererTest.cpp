// SPDX-License-Identifier: Apache-2.0
// Painting: the symbol centred in its geometry, every module a square, at every module size.
#include "symbol/SymbolRenderer.h"

#include "symbol/ModuleMatrix.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>

namespace svx::test {
namespace {

// The matrix painted into a new raster of the geometry's size.
std::unique_ptr<Raster> paintMatrix(const ModuleMatrix& matrix, const ImageGeometry& geometry) {
    ModuleBits modules;
    modules.assign(matrix.view());
    auto raster = std::make_unique<Raster>(geometry.width(), geometry.height());
    SymbolRenderer{}.paint(modules, geometry, *raster);
    return raster;
}

ModuleMatrix randomMatrix(std::int32_t side, std::uint32_t seed) {
    ModuleMatrix m;
    m.reset(side, side);
    std::mt19937 random(seed);
    for (std::int32_t k = 0; k < side * side; ++k) {
        m.modules[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(random() % 2);
    }
    return m;
}

// Every pixel of the image, padding bits included: light outside the symbol, and inside it
// the colour of the module it falls in.
void expectModuleSquares(const Raster& raster, const ModuleMatrix& matrix, std::int32_t left,
                         std::int32_t top, std::int32_t m) {
    for (std::int32_t y = 0; y < raster.height; ++y) {
        for (std::int32_t x = 0; x < raster.stride * 8; ++x) {
            const std::int32_t j = x - left;
            const std::int32_t i = y - top;
            const bool inSymbol = j >= 0 && i >= 0 && j < matrix.columns * m && i < matrix.rows * m;
            const bool dark = inSymbol && matrix.at(i / m, j / m) != 0;
            ASSERT_EQ(raster.isLight(x, y), !dark) << "(" << x << ", " << y << ")";
        }
    }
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
    const auto raster = paintMatrix(matrix, ImageGeometry(10, 10, c.width, c.height, c.moduleSize));
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width, c.imageWidth);
    EXPECT_EQ(raster->height, c.imageHeight);
    EXPECT_EQ(raster->stride, c.stride);
    expectModuleSquares(*raster, matrix, c.left, c.top, c.moduleSize);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SymbolRendererSize, testing::ValuesIn(renderCases), CaseName{});

// Every module size up to 40: pixel lines up to 32 on a 64-bit processor (16 on a 32-bit one),
// rectangles above. Ten columns end each row inside a group of modules; the requested size
// leaves odd free space, so the symbol starts off a byte boundary.
class SymbolRendererModuleSize : public testing::TestWithParam<std::int32_t> {};

TEST_P(SymbolRendererModuleSize, PaintsEveryModuleAsASquare) {
    const std::int32_t m = GetParam();
    const ModuleMatrix matrix = randomMatrix(10, static_cast<std::uint32_t>(m));
    const ImageGeometry fitted(10, 10, 0, 0, m);
    expectModuleSquares(*paintMatrix(matrix, fitted), matrix, m, m, m);
    const ImageGeometry offset(10, 10, 12 * m + 5, 12 * m + 3, m);
    expectModuleSquares(*paintMatrix(matrix, offset), matrix, offset.left(), offset.top(), m);
}

INSTANTIATE_TEST_SUITE_P(OneTo40, SymbolRendererModuleSize, testing::Range(1, 41));

// Every painting path at every bit of a byte the symbol can start at: one pixel a module (whole
// row words), eight modules widened at once (2, 3, 4 and 8 on a 64-bit processor, 2 to 4 on a
// 32-bit one), four (up to 16 or 8) and two (13 on a 32-bit one). The sides give rows of one,
// two and three row words, and pixel rows copied in each length class (1-3, 4-7, 8-15 and 16 or
// more bytes); the default height leaves so few bytes below the symbol at small sizes that the
// last line's words pass the image's end. A start at bit 0 is a margin of whole bytes.
class SymbolRendererPath
    : public testing::TestWithParam<std::tuple<std::int32_t, std::int32_t, std::int32_t>> {};

TEST_P(SymbolRendererPath, PaintsEveryModuleAsASquare) {
    const auto [side, m, startBit] = GetParam();
    const ModuleMatrix matrix =
        randomMatrix(side, static_cast<std::uint32_t>((side * 64 + m) * 8 + startBit));
    // The least margin of at least one module that starts at startBit: the free space is
    // twice it, so the symbol starts exactly there.
    std::int32_t left = startBit;
    while (left < m) {
        left += 8;
    }
    const ImageGeometry geometry(side, side, side * m + 2 * left, 0, m);
    ASSERT_EQ(geometry.left(), left);
    expectModuleSquares(*paintMatrix(matrix, geometry), matrix, left, m, m);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SymbolRendererPath,
    testing::Combine(testing::Values(10, 16, 30, 32, 62, 64, 72, 144),
                     testing::Values(1, 2, 3, 4, 8, 13), testing::Range(0, 8)),
    [](const testing::TestParamInfo<std::tuple<std::int32_t, std::int32_t, std::int32_t>>& row) {
        return "side" + std::to_string(std::get<0>(row.param)) + "Module" +
               std::to_string(std::get<1>(row.param)) + "Bit" +
               std::to_string(std::get<2>(row.param));
    });

TEST(SymbolRenderer, AllLightMatrixLeavesEveryByteFF) {
    ModuleMatrix m;
    m.reset(10, 10);
    const auto raster = paintMatrix(m, ImageGeometry(10, 10, 0, 0, 1));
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
    const auto raster = paintMatrix(m, ImageGeometry(10, 10, 0, 0, 1));
    ASSERT_EQ(raster->byteCount(), 24);
    // Rows 0 and 11: light; rows 1-10: pixels 1-10 dark, 0 and 11-15 light.
    for (std::int32_t y = 0; y < 12; ++y) {
        const bool symbolRow = y >= 1 && y <= 10;
        EXPECT_EQ(raster->pixels[static_cast<std::size_t>(2 * y)], symbolRow ? 0x80 : 0xFF) << y;
        EXPECT_EQ(raster->pixels[static_cast<std::size_t>(2 * y + 1)], symbolRow ? 0x1F : 0xFF)
            << y;
    }
}

TEST(SymbolRenderer, RefusesAMatrixOrARasterThatIsNotTheGeometrys) {
    const ImageGeometry geometry(10, 10, 0, 0, 1);
    ModuleBits modules;
    modules.assign(randomMatrix(10, 1).view());
    ModuleBits larger;
    larger.assign(randomMatrix(12, 1).view());
    Raster fitting(12, 12);
    EXPECT_THROW(SymbolRenderer{}.paint(larger, geometry, fitting), std::invalid_argument);
    Raster wider(13, 12);
    EXPECT_THROW(SymbolRenderer{}.paint(modules, geometry, wider), std::invalid_argument);
    Raster emptied(12, 12);
    (void)emptied.detachPixels();
    EXPECT_THROW(SymbolRenderer{}.paint(modules, geometry, emptied), std::invalid_argument);
}

} // namespace
} // namespace svx::test
