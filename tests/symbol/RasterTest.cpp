// SPDX-License-Identifier: Apache-2.0
// The 1-bit raster: strides, the light start, rectangle filling, the record, size limits.
#include "symbol/Raster.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace svx::test {
namespace {

// Pins down how the raster lays out and changes its pixels: rows of whole bytes, the leftmost
// pixel in the highest bit, and 1 for light. The tests build a raster, darken rectangles with
// fillRect and read the result back, through isLight where the shape matters and as raw bytes
// where padding or bit order does. The last two cover the handover of the pixel array to a record
// and its owner, and the sizes the constructor refuses.
struct StrideCase {
    const char* name;
    std::int32_t width;
    std::int32_t stride;
    friend void PrintTo(const StrideCase& c, std::ostream* os) { *os << c.name; }
};

const StrideCase strideCases[] = {
    {"width0", 0, 0}, {"width1", 1, 1},   {"width7", 7, 1},   {"width8", 8, 1},
    {"width9", 9, 2}, {"width16", 16, 2}, {"width17", 17, 3}, {"width438", 438, 55},
};

class RasterStride : public testing::TestWithParam<StrideCase> {};

// A width of 438 needs 54.75 bytes and so gets 55. Padding bits start light like the rest, which
// is why whole bytes compare with 0xFF. Width 0 is valid and gives no bytes at all.
TEST_P(RasterStride, RoundsWidthUpToWholeBytesAndStartsLight) {
    const Raster r(GetParam().width, 3);
    EXPECT_EQ(r.stride, GetParam().stride);
    EXPECT_EQ(r.byteCount(), 3 * GetParam().stride);
    for (std::int32_t k = 0; k < r.byteCount(); ++k) {
        EXPECT_EQ(r.pixels[static_cast<std::size_t>(k)], 0xFF) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, RasterStride, testing::ValuesIn(strideCases), CaseName{});

struct RectCase {
    const char* name;
    std::int32_t x0, y0, x1, y1;
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

// The cases differ in where the edges fall within bytes. From 3 to 37, for example, is a partial
// first byte, three whole ones and the first five pixels of the last byte.
const RectCase rectCases[] = {
    {"onePixel", 3, 2, 4, 3},
    {"withinOneByte", 1, 0, 6, 4},
    {"wholeByte", 8, 1, 16, 2},
    {"acrossTwoBytes", 6, 0, 11, 5},
    {"acrossManyBytes", 3, 3, 37, 6},
    {"fullWidth", 0, 0, 40, 7},
    {"empty", 5, 5, 5, 6},
    {"inverted", 9, 2, 4, 4},
    {"endingAtRowEnd", 33, 1, 40, 2},
};

class RasterFillRect : public testing::TestWithParam<RectCase> {};

TEST_P(RasterFillRect, ClearsExactlyTheHalfOpenRectangle) {
    const RectCase& c = GetParam();
    Raster r(40, 7);
    r.fillRect(c.x0, c.y0, c.x1, c.y1, 0);
    for (std::int32_t y = 0; y < r.height; ++y) {
        for (std::int32_t x = 0; x < r.width; ++x) {
            // The right and bottom edges are excluded. Empty and inverted rectangles need no case
            // of their own, because no x is both at least 9 and below 4, so the whole image must
            // stay light.
            const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
            ASSERT_EQ(r.isLight(x, y), !inside) << "(" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, RasterFillRect, testing::ValuesIn(rectCases), CaseName{});

TEST(Raster, FillRectTakesOnlyTheLowestBitOfColor) {
    Raster r(16, 2);
    r.fillRect(0, 0, 16, 2, 255);
    r.fillRect(0, 0, 16, 2, 1);
    EXPECT_EQ(r.pixels[0], 0xFF);
    // 254 has a lowest bit of 0 and so counts as dark. The four leftmost pixels are the high half
    // of the byte, which leaves 0x0F.
    r.fillRect(0, 0, 4, 1, 254);
    EXPECT_EQ(r.pixels[0], 0x0F);
    // A light fill never sets a dark pixel back.
    r.fillRect(0, 0, 16, 2, 255);
    EXPECT_EQ(r.pixels[0], 0x0F);
}

TEST(Raster, FillRectKeepsRowPaddingLight) {
    Raster r(12, 2);
    r.fillRect(0, 0, 12, 2, 0);
    EXPECT_EQ(r.pixels[0], 0x00);
    EXPECT_EQ(r.pixels[1], 0x0F);
    EXPECT_EQ(r.pixels[3], 0x0F);
}

TEST(Raster, FillRectIgnoresThePartsOutsideTheImage) {
    Raster r(10, 3);
    r.fillRect(-5, -5, 100, 100, 0);
    // The rectangle is cut to 10 x 3. Pixels 8 and 9 are the top two bits of the second byte, so
    // 0x3F remains and the six padding bits stay light, in the last row too.
    EXPECT_EQ(r.pixels[0], 0x00);
    EXPECT_EQ(r.pixels[1], 0x3F);
    EXPECT_EQ(r.pixels[5], 0x3F);
}

TEST(Raster, ToRecordDescribesTheImageAndDetachHandsTheArrayOver) {
    Raster r(13, 5);
    ImageRecord record{};
    // A value other than 0 shows that toRecord writes this field instead of leaving it as it was.
    record.reserved = 99;
    r.toRecord(record);
    EXPECT_EQ(record.data, r.pixels.get());
    EXPECT_EQ(record.byteCount, 10);
    EXPECT_EQ(record.width, 13);
    EXPECT_EQ(record.height, 5);
    EXPECT_EQ(record.format, 1);
    EXPECT_EQ(record.reserved, 0);

    // The record only points at the pixels. Detaching moves ownership without moving the array, so
    // record.data stays valid as long as owned lives.
    std::unique_ptr<std::uint8_t[]> owned = r.detachPixels();
    EXPECT_EQ(owned.get(), record.data);
    EXPECT_EQ(r.pixels, nullptr);
}

TEST(Raster, RefusesSizesWhoseByteCountLeaves32Bits) {
    EXPECT_THROW(Raster(-1, 1), std::length_error);
    EXPECT_THROW(Raster(1, -1), std::length_error);
    EXPECT_THROW(Raster(INT32_MAX, INT32_MAX), std::length_error);
    // Stride 65536 x 32768 rows is 2^31 bytes, one more than fits.
    EXPECT_THROW(Raster(8 * 65536, 32768), std::length_error);
}

} // namespace
} // namespace svx::test
