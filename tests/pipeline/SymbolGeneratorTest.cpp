// SPDX-License-Identifier: Apache-2.0
// SymbolGenerator::run linked directly: how the parameters become pixels, every refusal of the
// pipeline, the 32-bit limits of the image, and the record left alone on failure.
#include "pipeline/SymbolGenerator.h"

#include "host/DialectParams.h"
#include "params/SVXGenParamException.h"
#include "symbol/DataMatrixEncoderException.h"
#include "tests/support/AllocationFaults.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace svx::test {
namespace {

using Code = DataMatrixEncoderException::errorCode;
using host::ParamListBuilder;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// The outcome of one run: the image (released with the outcome) or the errorCode.
struct Outcome {
    // Empty when the run returned normally. Test it before reading the record, because after a
    // failure the record still holds its fill bytes.
    std::optional<Code> failure;
    // After a failure, data and byteCount are 0xA5 patterns and must not be followed or used as a
    // length.
    ImageRecord record{};
    // Owns the block that record.data points to. The record's pointer is an alias that stays valid
    // only as long as this outcome.
    std::unique_ptr<std::uint8_t[]> pixels;
    // Copies the image so that two runs can be compared by value. Needs a successful run, since it
    // dereferences record.data.
    std::vector<std::uint8_t> bytes() const {
        return {record.data, record.data + record.byteCount};
    }
};

// Runs the generator once and turns a DataMatrixEncoderException into Outcome::failure. Other
// exception types pass through to the caller, which MissingParametersAreParameterErrors relies on.
Outcome runWith(const ParamListBuilder& params, std::string_view message = "A") {
    const GenParamList list(params.records().data(),
                            static_cast<std::uint32_t>(params.records().size()));
    Outcome outcome;
    // A non-zero fill makes even a stray write of zeros visible on failure. It also means that
    // fields expected to be zero after success, such as reserved, must really have been written.
    std::memset(&outcome.record, 0xA5, sizeof outcome.record);
    const ImageRecord before = outcome.record;
    try {
        SymbolGenerator{}.run(
            MessageBytes(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()),
            list, outcome.record);
        // Reached only when run returned. After a throw the pointer stays empty, so the 0xA5
        // pattern in record.data is not passed to delete[].
        outcome.pixels.reset(outcome.record.data);
    } catch (const DataMatrixEncoderException& e) {
        outcome.failure = static_cast<Code>(e.getCode());
        // EXPECT rather than ASSERT: a fatal assertion returns void, which does not compile in a
        // function that returns an Outcome.
        EXPECT_EQ(std::memcmp(&outcome.record, &before, sizeof before), 0) << "record written";
    }
    return outcome;
}

// Builds the parameters under the names and kinds of the given dialect. The builder is a temporary
// that lives until the inner call has returned, and the outcome keeps nothing of it.
Outcome runWith(int dialect, const host::SymbolGeometry& g, std::string_view message = "A") {
    return runWith(host::buildDialectParams(dialect, g), message);
}

// One geometry and its expected result. The geometry reads resolution, width, height, module. In
// dialects 1 and 2 lengths are multiplied by the resolution: {300, 1.0, 0, 0.01} gives 300 x 1.0 =
// 300 pixels of width, modules of 300 x 0.01 = 3 pixels, and a default height of 12 x 3 = 36. In
// dialect 0 the module is already in pixels, so 2 gives 24 x 24 at any resolution tried.
struct PixelCase {
    const char* name;
    int dialect;
    host::SymbolGeometry geometry;
    // With a failure set, width and height are placeholders that the test does not compare.
    std::int32_t width; // expected image size, or the failure
    std::int32_t height;
    std::optional<Code> failure;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }
};

// "A" is a 10 x 10 symbol: the default image is 12 modules on each side.
const PixelCase pixelCases[] = {
    {"resolution_one_passes", 1, {1.0, 0, 0, 1.0}, 12, 12, {}},
    {"resolution_0_999_fails", 1, {0.999, 0, 0, 1.0}, 0, 0, Code::RESOLUTION},
    {"resolution_negative_fails", 1, {-300, 0, 0, 1.0}, 0, 0, Code::RESOLUTION},
    {"resolution_nan_fails", 1, {nan, 0, 0, 1.0}, 0, 0, Code::RESOLUTION},
    {"resolution_nan_fails_dialect_0", 0, {nan, 0, 0, 2}, 0, 0, Code::RESOLUTION},
    {"resolution_infinite_makes_the_width_infinite", 1, {inf, 1, 1, 1}, 0, 0, Code::WIDTH},
    {"width_one_inch_at_300", 1, {300, 1.0, 0, 0.01}, 300, 36, {}},
    {"height_one_inch_at_300", 1, {300, 0, 1.0, 0.01}, 36, 300, {}},
    {"width_zero_is_default", 2, {300, 0, 0, 0.01}, 36, 36, {}},
    {"width_negative_is_default", 2, {300, -1, -0.5, 0.01}, 36, 36, {}},
    {"module_0_01_at_300_is_3_pixels", 1, {300, 0, 0, 0.01}, 36, 36, {}},
    {"module_0_01_at_300_is_3_pixels_dialect_2", 2, {300, 0, 0, 0.01}, 36, 36, {}},
    {"module_0_001_at_300_fails", 1, {300, 0, 0, 0.001}, 0, 0, Code::XSYMWIDTH},
    {"module_0_001_at_300_fails_dialect_2", 2, {300, 0, 0, 0.001}, 0, 0, Code::XSYMWIDTH},
    {"module_negative_fails", 1, {300, 0, 0, -0.01}, 0, 0, Code::XSYMWIDTH},
    {"dialect_0_module_2_at_1", 0, {1, 0, 0, 2}, 24, 24, {}},
    {"dialect_0_module_2_at_300", 0, {300, 0, 0, 2}, 24, 24, {}},
    {"dialect_0_module_2_at_a_million", 0, {1e6, 0, 0, 2}, 24, 24, {}},
    {"dialect_0_module_0_fails", 0, {300, 0, 0, 0}, 0, 0, Code::XSYMWIDTH},
    // 0.015 x 300 is 4.4999999999999998 exactly but 4.5 in double: 5 pixels, not 4.
    {"rounding_of_the_double_product", 1, {300, 0, 0, 0.015}, 60, 60, {}},
    {"rounding_half_up", 1, {1, 12.5, 13.49, 1}, 13, 13, {}},
    {"width_nan_fails", 1, {1, nan, 0, 1}, 0, 0, Code::WIDTH},
    {"height_nan_fails", 1, {1, 0, nan, 1}, 0, 0, Code::HEIGHT},
    {"module_infinite_fails", 1, {1, 0, 0, inf}, 0, 0, Code::XSYMWIDTH},
    {"image_too_small", 1, {1, 11, 0, 1}, 0, 0, Code::IMAGE_TOO_SMALL},
};

class PipelinePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PipelinePixels, GivesTheImageSizeOrTheFailure) {
    const PixelCase& c = GetParam();
    const Outcome outcome = runWith(c.dialect, c.geometry);
    // Compares the two optionals, so an unexpected failure and a missing one both stop here,
    // before the record is read.
    ASSERT_EQ(outcome.failure, c.failure);
    if (!c.failure) {
        EXPECT_EQ(outcome.record.width, c.width);
        EXPECT_EQ(outcome.record.height, c.height);
        // One bit per pixel with each row padded to whole bytes: 12 x 12 takes (12 + 7) / 8 = 2
        // bytes a row and 24 in all, 300 x 36 takes 38 a row and 1368 in all.
        EXPECT_EQ(outcome.record.byteCount, (c.width + 7) / 8 * c.height);
        EXPECT_EQ(outcome.record.format, 1);
        EXPECT_EQ(outcome.record.reserved, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(SymbolGenerator, PipelinePixels, ::testing::ValuesIn(pixelCases));

// Parameters that the pipeline does not read, in each dialect's own names.
struct IgnoredCase {
    const char* name;
    int dialect;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*add)(ParamListBuilder&);
    friend void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }
};

const IgnoredCase ignoredCases[] = {
    {"dialect_0", 0,
     [](ParamListBuilder& p) {
         // The extras use legal-looking values that differ from what the message gets by default,
         // so that obeying them would alter the symbol.
         p.addInteger("nCodeWordRow", 44).addInteger("nCodeWordCol", 44);
         p.addInteger("XSymHeight", 9).addInteger("ECC", 3).addInteger("Version", 7);
     }},
    {"dialect_1", 1,
     [](ParamListBuilder& p) {
         p.addText("dataRowCount", "44").addText("dataColumnCount", "44");
         p.addReal("moduleHeight", 0.5).addText("errorCorrectionLevel", "3");
         p.addText("Symbology", "QR");
     }},
    {"dialect_2", 2,
     [](ParamListBuilder& p) {
         p.addInt16("XSymHeight", 9).addInt16("ECC", 3).addText("Type", "Other");
     }},
};

class PipelineIgnores : public ::testing::TestWithParam<IgnoredCase> {};

// Runs the same message and geometry with and without the extra parameters and expects identical
// pixels.
TEST_P(PipelineIgnores, RowsColumnsModuleHeightAndEccChangeNothing) {
    const IgnoredCase& c = GetParam();
    // All dialects end up with the same image: 300 x 0.5 = 150 by 300 x 0.6 = 180 pixels and
    // 3-pixel modules. The size is requested, so it cannot reveal a different symbol: 44 modules
    // plus the quiet zone need 46 x 3 = 138 pixels and would still fit. The comparison of the
    // bytes is what would show it.
    const host::SymbolGeometry g{300, 0.5, 0.6, c.dialect == 0 ? 3.0 : 0.01};
    const std::string message = "Ignored parameters 12345";
    const Outcome plain = runWith(c.dialect, g, message);
    // Starts from the same base list as the plain run, so the added entries are the only
    // difference between the two.
    ParamListBuilder params = host::buildDialectParams(c.dialect, g);
    c.add(params);
    const Outcome extra = runWith(params, message);
    // Both must have succeeded before bytes() may follow their pointers.
    ASSERT_FALSE(plain.failure);
    ASSERT_FALSE(extra.failure);
    EXPECT_EQ(extra.record.width, plain.record.width);
    EXPECT_EQ(extra.record.height, plain.record.height);
    EXPECT_EQ(extra.bytes(), plain.bytes());
}

INSTANTIATE_TEST_SUITE_P(SymbolGenerator, PipelineIgnores, ::testing::ValuesIn(ignoredCases));

// The expected values follow from adding 0.5 to the product, truncating toward zero and checking
// the range of the result, so the limits sit half a pixel away from those of int32.
TEST(SymbolGenerator, RoundToPixelsAtThe32BitBoundaries) {
    EXPECT_EQ(roundToPixels(2147483646.5, 1.0, Code::WIDTH), int32Max);
    EXPECT_EQ(roundToPixels(2147483647.4, 1.0, Code::WIDTH), int32Max);
    // 2147483647.5 + 0.5 = 2147483648, one above the maximum; the 2147483647.4 before it reaches
    // only 2147483647.9 and truncates to the maximum.
    EXPECT_THROW(roundToPixels(2147483647.5, 1.0, Code::WIDTH), DataMatrixEncoderException);
    EXPECT_EQ(roundToPixels(-2147483648.5, 1.0, Code::WIDTH), int32Min);
    // -2147483649.0 + 0.5 = -2147483648.5, which truncates up to the minimum. Half a pixel lower,
    // the sum is -2147483649 and is refused.
    EXPECT_EQ(roundToPixels(-2147483649.0, 1.0, Code::WIDTH), int32Min);
    EXPECT_THROW(roundToPixels(-2147483649.5, 1.0, Code::WIDTH), DataMatrixEncoderException);
    EXPECT_EQ(roundToPixels(-0.7, 1.0, Code::WIDTH), 0) << "-0.2 truncates toward zero";
    EXPECT_EQ(roundToPixels(-1.6, 1.0, Code::WIDTH), -1);
    // The product underflows to 0 in double, which is a valid result and not a failure.
    EXPECT_EQ(roundToPixels(1e-300, 1e-300, Code::WIDTH), 0);
    EXPECT_EQ(roundToPixels(0.015, 300.0, Code::WIDTH), 5);
}

TEST(SymbolGenerator, RoundToPixelsReportsTheCodeItIsGiven) {
    for (const Code code : {Code::WIDTH, Code::HEIGHT, Code::XSYMWIDTH}) {
        try {
            // The product overflows to infinity, so the call has to throw whichever code it was
            // given.
            roundToPixels(1e300, 1e300, code);
            // Reached only when nothing was thrown; without it a silent return would pass the
            // test.
            ADD_FAILURE() << "no failure";
        } catch (const DataMatrixEncoderException& e) {
            EXPECT_EQ(e.getCode(), code);
        }
    }
}

// Requests at or beyond the 32-bit limits, all of them refused, so the failure is not optional
// here. Example: {1000, 1000, 1000, 0.001} asks for 1000000 x 1000000 pixels with 1-pixel modules;
// 125000 bytes a row times 1000000 rows exceeds int32 and is reported as HEIGHT.
struct LimitCase {
    const char* name;
    int dialect;
    host::SymbolGeometry geometry; // at resolution 1 the lengths are pixels
    Code failure;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

// Each is refused before its pixels are allocated.
const LimitCase limitCases[] = {
    {"width_above_int32", 1, {1, 2147483647.5, 0, 1}, Code::WIDTH},
    {"height_above_int32", 1, {1, 0, 2147483647.5, 1}, Code::HEIGHT},
    {"width_below_int32", 1, {1, -2147483649.5, 0, 1}, Code::WIDTH},
    // The widest row with the 12-row default height: 268435456 x 12 bytes.
    {"widest_row_default_height", 1, {1, 2147483647, 0, 1}, Code::HEIGHT},
    // Seven or eight rows cannot hold ten modules and their quiet zone, whether their
    // 268435456-byte rows fit 32 bits (7) or not (8): the quiet zone is judged first.
    {"widest_row_seven_rows", 1, {1, 2147483647, 7, 1}, Code::IMAGE_TOO_SMALL},
    {"widest_row_eight_rows", 1, {1, 2147483647, 8, 1}, Code::IMAGE_TOO_SMALL},
    {"trillion_pixels", 1, {1000, 1000, 1000, 0.001}, Code::HEIGHT},
    // The default side (10 + 2) x m: 12 x 178956970 fits 32 bits, 12 x 178956971 does not.
    {"default_width_above_int32", 0, {1, 0, 0, 178956971}, Code::WIDTH},
    {"default_height_above_int32", 0, {1, 100, 0, 178956971}, Code::HEIGHT},
    {"default_side_fits_bytes_do_not", 0, {1, 0, 0, 178956970}, Code::HEIGHT},
    {"requested_image_under_a_huge_module", 0, {1, 1000, 1000, 1 << 30}, Code::IMAGE_TOO_SMALL},
    {"module_above_int32", 1, {1, 0, 0, 2147483647.5}, Code::XSYMWIDTH},
    {"module_int32_max_dialect_0", 0, {1, 0, 0, int32Max}, Code::WIDTH},
};

class PipelineLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PipelineLimits, RefusesWithTheCodeOfTheCauseWithoutAllocatingTheImage) {
    const ParamListBuilder params =
        host::buildDialectParams(GetParam().dialect, GetParam().geometry);
    // Constructed without an index, it makes no allocation fail and only records them. It comes
    // after the parameters are built, to leave the builder's own requests out of the count.
    const AllocationFaults counting;
    const Outcome outcome = runWith(params);
    EXPECT_EQ(outcome.failure, GetParam().failure);
    if (AllocationFaults::observable()) {
        // One MiB leaves room for small working allocations, yet lies far below an image whose
        // rows alone take 268435456 bytes.
        EXPECT_LT(counting.largestRequest(), std::size_t{1} << 20);
    }
}

INSTANTIATE_TEST_SUITE_P(SymbolGenerator, PipelineLimits, ::testing::ValuesIn(limitCases));

// Cases that break two rules at once, next to neighbours that break one or none. With 1-pixel
// modules the symbol needs 12 rows. At 2e9 pixels a row takes 250000000 bytes, so 10 rows break
// both rules and give IMAGE_TOO_SMALL, while 12 rows satisfy the quiet zone and fail on 3000000000
// bytes with HEIGHT.
struct OrderCase {
    const char* name;
    int dialect;
    host::SymbolGeometry geometry; // at resolution 1 the lengths are pixels
    std::optional<Code> failure;   // none: the image is made
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

// A default side beyond 32 bits first, then the quiet zone, then the byte count: an image too
// small for the symbol is IMAGE_TOO_SMALL even when its bytes would not fit either.
const OrderCase orderCases[] = {
    {"too_low_and_too_many_bytes", 1, {1, 2e9, 10, 1}, Code::IMAGE_TOO_SMALL},
    {"margins_fit_too_many_bytes", 1, {1, 2e9, 12, 1}, Code::HEIGHT},
    {"margins_and_bytes_fit", 1, {1, 20000, 12, 1}, {}},
    {"too_low_and_too_many_bytes_dialect_0", 0, {1, 0, 100000, 20000}, Code::IMAGE_TOO_SMALL},
    {"margins_fit_too_many_bytes_dialect_0", 0, {1, 0, 240000, 20000}, Code::HEIGHT},
    {"margins_and_bytes_fit_dialect_0", 0, {1, 0, 240, 20}, {}},
    {"default_side_beyond_int32_before_the_margins", 0, {1, 0, 100, 178956971}, Code::WIDTH},
};

class PipelineImageOrder : public ::testing::TestWithParam<OrderCase> {};

// The last case fixes the first step of the order: 12 x 178956971 = 2147483652 exceeds int32, and
// this WIDTH failure wins although a height of 100 is also too low.
TEST_P(PipelineImageOrder, JudgesTheDefaultSizeThenTheQuietZoneThenTheBytes) {
    const OrderCase& c = GetParam();
    const Outcome outcome = runWith(c.dialect, c.geometry);
    EXPECT_EQ(outcome.failure, c.failure);
}

INSTANTIATE_TEST_SUITE_P(SymbolGenerator, PipelineImageOrder, ::testing::ValuesIn(orderCases));

// Each list is broken in several places, and the reported code shows which parameter was judged
// first. Reading a missing parameter too early would raise SVXGenParamException, which runWith
// does not catch, and the test would fail.
TEST(SymbolGenerator, ReadsResolutionFirstWidthAndHeightNextModuleLast) {
    ParamListBuilder badResolution;
    badResolution.addReal("Resolution", 0.5); // Width, Height and moduleWidth all missing
    EXPECT_EQ(runWith(badResolution).failure, Code::RESOLUTION);

    ParamListBuilder badWidth;
    // Both lengths are NaN, so the expected WIDTH shows that the width is judged before the
    // height.
    badWidth.addReal("Resolution", 1).addReal("Width", nan).addReal("Height", nan);
    EXPECT_EQ(runWith(badWidth).failure, Code::WIDTH);

    ParamListBuilder badHeight;
    // A width of 0 asks for the default and is accepted, which lets the run get as far as the
    // height.
    badHeight.addReal("Resolution", 1).addReal("Width", 0).addReal("Height", nan);
    EXPECT_EQ(runWith(badHeight).failure, Code::HEIGHT);

    // The module size is judged before the message is encoded.
    EXPECT_EQ(runWith(1, {300, 0, 0, 0.001}, std::string(5000, 'x')).failure, Code::XSYMWIDTH);
}

TEST(SymbolGenerator, MissingParametersAreParameterErrors) {
    ParamListBuilder noModule;
    noModule.addReal("Resolution", 1).addReal("Width", 0).addReal("Height", 0);
    // The expectation works because runWith catches DataMatrixEncoderException alone.
    EXPECT_THROW(runWith(noModule), SVXGenParamException);
    EXPECT_THROW(runWith(ParamListBuilder{}), SVXGenParamException);
}

TEST(SymbolGenerator, MessageTooBigAllocatesNoImage) {
    const AllocationFaults counting;
    // 5000 non-digit bytes are far more than the largest Data Matrix symbol holds (1558 data
    // codewords), so encoding fails before there is an image size.
    EXPECT_EQ(runWith(1, {1, 0, 0, 1}, std::string(5000, '\xB7')).failure, Code::MESSAGE_TOO_BIG);
    if (AllocationFaults::observable()) {
        EXPECT_LT(counting.largestRequest(), std::size_t{1} << 20);
    }
}

TEST(SymbolGenerator, LargestSymbolRenders) {
    // Digits are packed two to a codeword: 3000 digits take 1500 codewords, too many for 132 x 132
    // (1304) but within 144 x 144 (1558). With the quiet zone the side is 146.
    const Outcome outcome = runWith(1, {1, 0, 0, 1}, std::string(3000, '7'));
    ASSERT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.record.width, 146);
    // (146 + 7) / 8 = 19 bytes a row.
    EXPECT_EQ(outcome.record.byteCount, 19 * 146);
}

TEST(SymbolGenerator, AFailedRunLeavesNothingAllocated) {
    // Must come before the counting starts: tables built during the counted runs would stay
    // allocated and show up in live().
    runWith(1, {1, 0, 0, 1}); // the key tables are built once, on first use
    const AllocationFaults counting;
    // Two refusals at different depths: this one comes after the symbol size is known, the next
    // one during encoding.
    EXPECT_EQ(runWith(1, {1, 11, 0, 1}).failure, Code::IMAGE_TOO_SMALL);
    EXPECT_EQ(runWith(1, {1, 0, 0, 1}, std::string(5000, '\xB7')).failure, Code::MESSAGE_TOO_BIG);
    // The outcomes, parameter lists and messages were temporaries, already destroyed at the end of
    // their statements, so whatever is still live was left behind by a run.
    EXPECT_EQ(counting.live(), 0);
}

} // namespace
} // namespace svx::test
