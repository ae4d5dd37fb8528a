// SPDX-License-Identifier: Apache-2.0
// The image geometry: default sizes, margins, and the order of its refusals.
#include "symbol/ImageGeometry.h"

#include "symbol/DataMatrixEncoderException.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>

namespace svx::test {
namespace {

using Code = DataMatrixEncoderException::errorCode;

// Feeds a table of requests to the ImageGeometry constructor and compares either the resulting
// sizes and margins or the code of the refusal. Several rows break more than one limit, which
// fixes the order in which the limits are judged. Arguments that make no sense at all, such as a
// module of zero pixels, have a test of their own because they raise std::invalid_argument instead
// of a code.
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

struct GeometryCase {
    const char* name;
    std::int32_t modules; // rows and columns
    // In pixels. Zero or a negative width or height asks for the default, (modules + 2) x
    // moduleSize: 10 modules of 3 pixels give 36.
    std::int32_t width, height, moduleSize;
    // Empty when the constructor must succeed. When it is set, the expected sizes below stay 0 and
    // are not read.
    std::optional<Code> failure;
    // left and top are the margins before the symbol, rounded down: width 13 around 10 modules
    // leaves 3 free pixels, 1 on the left and 2 on the right.
    std::int32_t imageWidth = 0, imageHeight = 0, left = 0, top = 0;
    friend void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }
};

// clang-format off
const GeometryCase geometryCases[] = {
    {"defaultIsTheSymbolAndOneModule", 10, 0, 0, 3, {}, 36, 36, 3, 3},
    {"negativeAsksForTheDefault", 10, -7, -1, 2, {}, 24, 24, 2, 2},
    {"width12LeavesMargin1", 10, 12, 0, 1, {}, 12, 12, 1, 1},
    {"oddFreeSpaceGoesRightAndDown", 10, 13, 15, 1, {}, 13, 15, 1, 2},
    {"widthOnlyKeepsTheDefaultHeight", 10, 40, 0, 1, {}, 40, 12, 15, 1},
    {"width11", 10, 11, 0, 1, Code::IMAGE_TOO_SMALL},
    {"height11", 10, 0, 11, 1, Code::IMAGE_TOO_SMALL},
    {"narrowerThanTheSymbol", 10, 9, 12, 1, Code::IMAGE_TOO_SMALL},
    {"width1", 10, 1, 1, 1, Code::IMAGE_TOO_SMALL},
    {"module3Width35", 10, 35, 0, 3, Code::IMAGE_TOO_SMALL},
    {"module3Height35", 10, 0, 35, 3, Code::IMAGE_TOO_SMALL},
    {"module3At36JustFits", 10, 36, 36, 3, {}, 36, 36, 3, 3},
    // (10 + 2) x 178956970 fits 32 bits, one more pixel per module does not.
    {"defaultWidthBeyond32Bits", 10, 0, 0, 178956971, Code::WIDTH},
    {"defaultHeightBeyond32Bits", 10, int32Max, 0, 178956971, Code::HEIGHT},
    {"defaultSidesFitTheirBytesDoNot", 10, 0, 0, 178956970, Code::HEIGHT},
    // The quiet zone is judged before the byte count.
    {"tooLowForTheSymbolAndTooManyBytes", 10, 2000000000, 10, 1, Code::IMAGE_TOO_SMALL},
    {"symbolWiderThanAnyImage", 10, int32Max, int32Max, 1000000000, Code::IMAGE_TOO_SMALL},
    {"marginsFitTooManyBytes", 10, int32Max, 12, 1, Code::HEIGHT},
    // Rows of 2^28 bytes: seven of them fit 32 bits, eight do not.
    {"widestRowsThatFit", 5, int32Max, 7, 1, {}, int32Max, 7, 1073741821, 1},
    {"oneWidestRowTooMany", 5, int32Max, 8, 1, Code::HEIGHT},
    {"largestSymbolDefault", 144, 0, 0, 1, {}, 146, 146, 1, 1},
};
// clang-format on

class ImageGeometryCases : public testing::TestWithParam<GeometryCase> {};

TEST_P(ImageGeometryCases, SizesTheImageOrRefusesItWithTheFirstFailure) {
    const GeometryCase& c = GetParam();
    try {
        // The constructor does the sizing and the refusing, so a bad request throws here before an
        // accessor is reached.
        const ImageGeometry g(c.modules, c.modules, c.width, c.height, c.moduleSize);
        // ASSERT returns from the test instead of throwing, so a missing refusal does not end up
        // in the handler below.
        ASSERT_FALSE(c.failure) << "no failure";
        EXPECT_EQ(g.width(), c.imageWidth);
        EXPECT_EQ(g.height(), c.imageHeight);
        EXPECT_EQ(g.left(), c.left);
        EXPECT_EQ(g.top(), c.top);
        EXPECT_EQ(g.rows(), c.modules);
        EXPECT_EQ(g.columns(), c.modules);
        EXPECT_EQ(g.moduleSize(), c.moduleSize);
    } catch (const DataMatrixEncoderException& e) {
        // Must come before the comparison, which dereferences the optional.
        ASSERT_TRUE(c.failure) << "failed with " << e.getDescription();
        EXPECT_EQ(e.getCode(), *c.failure) << e.getDescription();
    }
}

// CaseName turns the name field into the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, ImageGeometryCases, testing::ValuesIn(geometryCases),
                         CaseName{});

TEST(ImageGeometry, RefusesAModuleBelowOnePixelOrANegativeCount) {
    // Zero is the boundary, as the table above accepts modules of one pixel.
    EXPECT_THROW(ImageGeometry(10, 10, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(ImageGeometry(10, 10, 0, 0, -3), std::invalid_argument);
    EXPECT_THROW(ImageGeometry(-1, 10, 0, 0, 1), std::invalid_argument);
}

} // namespace
} // namespace svx::test
