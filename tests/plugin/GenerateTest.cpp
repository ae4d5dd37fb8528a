// SPDX-License-Identifier: Apache-2.0
// generate and freeResult through the loaded library: the result record, every return code of
// a generation, the read order, and the refusal of missing pointers.
#include "host/DialectParams.h"
#include "tests/plugin/LoadedPlugin.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/CaseName.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string>

namespace svx::test {
namespace {

using host::ParamListBuilder;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Dialect 1 with one pixel per unit: the lengths are pixels.
ParamListBuilder pixels(double width, double height, double module) {
    // The resolution of 1.0 multiplies each length by one. A width or height of 0 asks for the
    // default size: pixels(0, 0, 1) with "A" gives 12 x 12, one pixel per module.
    return host::buildDialectParams(1, {1.0, width, height, module});
}

TEST_F(LoadedEncoder, TenByTenSymbolAtDefaultSizeIsA24ByteBlock) {
    SVXImageRecord result = sentinelRecord();
    ASSERT_EQ(generate(pixels(0, 0, 1), "A", result), SVX_OK);
    EXPECT_NE(result.data, nullptr);
    // Ten modules and a quiet zone of one on each side make 12 pixels a row. At one bit per pixel
    // that fills 2 bytes with 4 bits to spare, and 12 rows of 2 bytes are 24.
    EXPECT_EQ(result.byteCount, 24);
    EXPECT_EQ(result.width, 12);
    EXPECT_EQ(result.height, 12);
    EXPECT_EQ(result.format, 1);
    EXPECT_EQ(result.reserved, 0);
    // The quiet zone is light and so are the padding bits 12-15 of every row; the top-left
    // module of the finder is dark.
    for (int y = 0; y < 12; ++y) {
        // Byte 2y + 1 holds pixels 8 to 11 of row y in its high half and the padding in its low
        // half. A set bit is light.
        EXPECT_EQ(result.data[2 * y + 1] & 0x0F, 0x0F) << "row " << y;
    }
    // Row 0 lies wholly in the quiet zone: pixels 0 to 7 are this byte, and 8 to 11 the high half
    // of the next.
    EXPECT_EQ(result.data[0], 0xFF);
    EXPECT_EQ(result.data[1] & 0xF0, 0xF0);
    // Byte 2 starts row 1, with the leftmost pixel in the highest bit. Masked with 0xC0, 0x80
    // means that pixel 0 is light (set) and pixel 1 dark (clear).
    EXPECT_EQ(result.data[2] & 0xC0, 0x80) << "pixel (1, 1) dark, (0, 1) light";
    // freeResult does not clear the record, so its data pointer dangles afterwards and the caller
    // must not free or read it again.
    const SVXImageRecord copy = result;
    EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK);
    EXPECT_TRUE(sameBytes(result, copy)) << "freeResult changed the record";
}

TEST_F(LoadedEncoder, ImageTooSmallLeavesTheRecordExactlyAsItWas) {
    SVXImageRecord result = sentinelRecord();
    // The symbol needs 12 pixels with its quiet zone, so a width of 11 is one short.
    EXPECT_EQ(generate(pixels(11, 0, 1), "A", result), SVX_ERR_IMAGE_TOO_SMALL);
    EXPECT_TRUE(sameBytes(result, sentinelRecord()));
}

// An empty list reads in dialect 1, where Resolution is required: a parameter error.
TEST_F(LoadedEncoder, CountZeroRunsWithAnEmptyList) {
    SVXImageRecord result = sentinelRecord();
    const SVXMessageRecord message{reinterpret_cast<const std::uint8_t*>("A"), 1};
    const SVXGenParamRecord unused{};
    // With a count of 0, a real address and a null one give the same answer. It is
    // SVX_ERR_PARAMETER and not SVX_ERR_INTERNAL, so a null address counts as missing only when
    // the count claims records.
    EXPECT_EQ(table().generate(encoder, &unused, 0, &message, &result), SVX_ERR_PARAMETER);
    EXPECT_EQ(table().generate(encoder, nullptr, 0, &message, &result), SVX_ERR_PARAMETER);
    EXPECT_TRUE(sameBytes(result, sentinelRecord()));
}

TEST_F(LoadedEncoder, FreeResultAcceptsARecordWithoutData) {
    const SVXImageRecord empty{};
    EXPECT_EQ(table().freeResult(encoder, &empty), SVX_OK);
}

struct CodeCase {
    const char* name;
    // A function rather than a finished list, so each list is built when its test runs. The
    // lambdas capture nothing, which lets them convert to this plain pointer.
    ParamListBuilder (*params)();
    std::string message;
    std::int32_t code;
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

const CodeCase codeCases[] = {
    {"success", [] { return pixels(0, 0, 1); }, "A", SVX_OK},
    {"missing_resolution",
     [] { return std::move(ParamListBuilder{}.addReal("Width", 0).addReal("Height", 0)); }, "A",
     SVX_ERR_PARAMETER},
    {"resolution_as_integer",
     [] {
         // Every name that dialect 1 reads is present, and only the type of Resolution is wrong,
         // so the error can come from nothing else. The temporary builder is moved into the return
         // value before the statement ends and destroys it.
         return std::move(ParamListBuilder{}
                              .addInteger("Resolution", 300)
                              .addReal("Width", 0)
                              .addReal("Height", 0)
                              .addReal("moduleWidth", 1));
     },
     "A", SVX_ERR_PARAMETER},
    {"type_as_integer",
     [] {
         // The list is one that generates on its own, so the added record is the only possible
         // cause of the refusal.
         ParamListBuilder p = pixels(0, 0, 1);
         p.addInteger("Type", 0);
         return p;
     },
     "A", SVX_ERR_PARAMETER},
    {"bytes_without_address",
     [] {
         // Here too the base list is valid. The record is not read for the symbol's size, yet its
         // malformed value makes the whole call fail.
         ParamListBuilder p = pixels(0, 0, 1);
         p.addUntyped("Symbology", SVX_PARAM_BYTES);
         // An untyped record carries no address; claiming bytes makes it malformed.
         const_cast<SVXGenParamRecord&>(p.records().back()).length = 4;
         return p;
     },
     "A", SVX_ERR_PARAMETER},
    {"message_too_big", [] { return pixels(0, 0, 1); }, std::string(5000, '\xB7'),
     SVX_ERR_MESSAGE_TOO_BIG},
    {"image_too_small", [] { return pixels(11, 0, 1); }, "A", SVX_ERR_IMAGE_TOO_SMALL},
    {"height_too_small", [] { return pixels(0, 11, 1); }, "A", SVX_ERR_IMAGE_TOO_SMALL},
    {"resolution_below_one",
     [] {
         // Just under the limit: a resolution of 1.0, as pixels() uses, is accepted.
         return host::buildDialectParams(1, {0.999, 0, 0, 1});
     },
     "A", SVX_ERR_RESOLUTION},
    {"resolution_negative",
     [] {
         return host::buildDialectParams(1, {-300, 0, 0, 1});
     },
     "A", SVX_ERR_RESOLUTION},
    {"resolution_nan",
     [] {
         // Every ordered comparison with NaN is false, so a lone "less than 1" check would let it
         // through; it has to be refused all the same.
         return host::buildDialectParams(1, {nan, 0, 0, 1});
     },
     "A", SVX_ERR_RESOLUTION},
    {"width_beyond_32_bits", [] { return pixels(3e9, 0, 1); }, "A", SVX_ERR_WIDTH},
    {"width_nan", [] { return pixels(nan, 0, 1); }, "A", SVX_ERR_WIDTH},
    {"width_minus_infinity", [] { return pixels(-inf, 0, 1); }, "A", SVX_ERR_WIDTH},
    {"height_infinite", [] { return pixels(0, inf, 1); }, "A", SVX_ERR_HEIGHT},
    {"height_beyond_32_bits", [] { return pixels(0, -3e9, 1); }, "A", SVX_ERR_HEIGHT},
    {"trillion_pixels",
     [] {
         // Each side is 1000 x 1000 = 1,000,000 pixels, which fits 32 bits, and the module is 1000
         // x 0.001 = 1 pixel. Only the area is too big: 10^12 pixels, or 1.25 x 10^11 bytes at one
         // bit each. The error reported for it is the height's.
         return host::buildDialectParams(1, {1000, 1000, 1000, 0.001});
     },
     "A", SVX_ERR_HEIGHT},
    {"default_width_beyond_32_bits",
     [] {
         // The module alone fits 32 bits, but the default width is 12 modules: 12 x 200,000,000 =
         // 2,400,000,000, above the signed limit of 2,147,483,647. The error is therefore the
         // width's although no width was asked for.
         return host::buildDialectParams(0, {1, 0, 0, 200000000});
     },
     "A", SVX_ERR_WIDTH},
    {"module_below_one_pixel",
     [] {
         // 300 x 0.001 = 0.3, less than one pixel per module.
         return host::buildDialectParams(1, {300, 0, 0, 0.001});
     },
     "A", SVX_ERR_XSYMWIDTH},
    {"module_zero_dialect_0",
     [] {
         return host::buildDialectParams(0, {300, 0, 0, 0});
     },
     "A", SVX_ERR_XSYMWIDTH},
    {"module_negative_dialect_0",
     [] {
         return host::buildDialectParams(0, {300, 0, 0, -2});
     },
     "A", SVX_ERR_XSYMWIDTH},
    {"module_beyond_32_bits",
     [] {
         // The module itself is refused here, before a default width is derived from it; compare
         // the dialect 0 case above, where the module passes and the width fails.
         return host::buildDialectParams(2, {300, 0, 0, 1e7});
     },
     "A", SVX_ERR_XSYMWIDTH},
    {"module_nan",
     [] {
         return host::buildDialectParams(2, {300, 0, 0, nan});
     },
     "A", SVX_ERR_XSYMWIDTH},
    {"module_as_real_in_dialect_0",
     [] {
         // This list carries a Type text and calls its module XSymWidth, unlike the dialect 1
         // lists above. The value 2 would be usable, so the refusal rests on its being a real.
         return std::move(ParamListBuilder{}
                              .addText("Type", "ScrivlaneData")
                              .addReal("Width", 0)
                              .addReal("Height", 0)
                              .addReal("Resolution", 300)
                              .addReal("XSymWidth", 2));
     },
     "A", SVX_ERR_PARAMETER},
    // Resolution is read and judged first, so its error wins over a missing module width.
    {"bad_resolution_before_missing_module",
     [] {
         return std::move(ParamListBuilder{}
                              .addReal("Resolution", 0.5)
                              .addReal("Width", 0)
                              .addReal("Height", 0));
     },
     "A", SVX_ERR_RESOLUTION},
    {"bad_width_before_missing_module",
     [] {
         // The width is judged before the module is looked up: with a good width, as in the next
         // case, the same missing module gives SVX_ERR_PARAMETER.
         return std::move(ParamListBuilder{}
                              .addReal("Resolution", 1)
                              .addReal("Width", nan)
                              .addReal("Height", 0));
     },
     "A", SVX_ERR_WIDTH},
    {"missing_module",
     [] {
         return std::move(
             ParamListBuilder{}.addReal("Resolution", 1).addReal("Width", 0).addReal("Height", 0));
     },
     "A", SVX_ERR_PARAMETER},
    {"bad_module_before_message_too_big",
     [] {
         // The message of 5000 bytes is too big as well, but the module of 0.3 pixel is reported,
         // so the geometry is judged before the message.
         return host::buildDialectParams(1, {300, 0, 0, 0.001});
     },
     std::string(5000, 'x'), SVX_ERR_XSYMWIDTH},
    {"bad_width_before_message_too_big", [] { return pixels(nan, 0, 1); }, std::string(5000, 'x'),
     SVX_ERR_WIDTH},
};

class GenerateCode : public LoadedEncoder, public ::testing::WithParamInterface<CodeCase> {};

// A failure leaves the record untouched and nothing allocated; a success hands out exactly one
// block, which freeResult takes back.
TEST_P(GenerateCode, ReturnsItsCodeAndLeavesNothingBehind) {
    const ParamListBuilder params = GetParam().params();
    SVXImageRecord result = sentinelRecord();
    // ASSERT matters here: after an unexpected code, the lines below would free or compare a
    // record in a state they do not expect.
    ASSERT_EQ(generate(params, GetParam().message, result), GetParam().code);
    if (GetParam().code == SVX_OK) {
        EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK);
        return;
    }
    EXPECT_TRUE(sameBytes(result, sentinelRecord()));
    // Once the parameter tables exist, a failing call allocates nothing that it keeps.
    const AllocationFaults counting;
    // The same call is repeated because the first may build tables that stay allocated for later
    // calls. Counting starts only after it, so they do not show up as a leak.
    EXPECT_EQ(generate(params, GetParam().message, result), GetParam().code);
    if (AllocationFaults::observable()) {
        EXPECT_EQ(counting.live(), 0);
        // The largest request stays under 1 MiB (1 << 20 bytes), which shows that a hopeless size
        // is refused before its image is asked for: the trillion-pixel case would need 1.25 x
        // 10^11 bytes.
        EXPECT_LT(counting.largestRequest(), std::size_t{1} << 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Generate, GenerateCode, ::testing::ValuesIn(codeCases));

// A dialect's list with records nobody reads added until it holds `count`: texts short and long,
// numbers and an unknown type code.
ParamListBuilder paddedTo(int dialect, std::size_t count) {
    ParamListBuilder params = host::buildDialectParams(dialect, {1, 0, 0, 1});
    // A count of 0 adds nothing, since the list is never shorter than that, and gives the plain
    // dialect list. The names unread0, unread1 and so on are all different, so no record repeats
    // another.
    for (std::size_t k = 0; params.size() < count; ++k) {
        const std::string name = "unread" + std::to_string(k);
        switch (k % 4) {
        case 0:
            params.addText(name, "DataMatrix");
            break;
        case 1:
            params.addReal(name, 2.5);
            break;
        case 2:
            params.addInteger(name, 7);
            break;
        default:
            // Type code 42 is harmless only because nobody reads the record; generation still has
            // to succeed.
            params.addUntyped(name, 42);
        }
    }
    return params;
}

struct AllocationCase {
    const char* name;
    ParamListBuilder (*params)();
    std::string message;
    friend void PrintTo(const AllocationCase& c, std::ostream* os) { *os << c.name; }
};

// Digits pack two to a codeword, so 3000 of them need 1500, which only the 144 x 144 symbol can
// hold. The two long lists check that the number of records does not bring in heap use either.
const AllocationCase allocationCases[] = {
    {"dialect_0_with_its_type_text", [] { return paddedTo(0, 0); }, "Hello, World!"},
    {"dialect_1", [] { return paddedTo(1, 0); }, "Hello, World!"},
    {"dialect_2", [] { return paddedTo(2, 0); }, "Hello, World!"},
    {"largest_symbol", [] { return paddedTo(1, 0); }, std::string(3000, '7')},
    {"binary_message", [] { return paddedTo(1, 0); }, std::string(700, '\xE9')},
    {"sixty_four_records", [] { return paddedTo(0, 64); }, "Hello, World!"},
    {"two_hundred_records", [] { return paddedTo(1, 200); }, "Hello, World!"},
};

class GenerateAllocations : public LoadedEncoder,
                            public ::testing::WithParamInterface<AllocationCase> {};

// However many records, a success allocates exactly the block it hands out.
// Where the allocator is not ours, each case is still generated.
TEST_P(GenerateAllocations, ASuccessAllocatesOnlyItsBlock) {
    const ParamListBuilder params = GetParam().params();
    SVXImageRecord result{};
    ASSERT_EQ(generate(params, GetParam().message, result), SVX_OK); // the key tables exist
    // The first image is freed before counting starts, so neither its block nor its release enters
    // the figures below.
    table().freeResult(encoder, &result);
    if (!AllocationFaults::observable()) {
        GTEST_SKIP() << "the global allocator is not ours";
    }
    const AllocationFaults counting;
    ASSERT_EQ(generate(params, GetParam().message, result), SVX_OK);
    EXPECT_EQ(counting.requests(), 1);
    // One request of exactly byteCount bytes means that the image is the whole block, with no
    // header around it and no scratch memory from the heap.
    EXPECT_EQ(counting.largestRequest(), static_cast<std::size_t>(result.byteCount));
    table().freeResult(encoder, &result);
}

INSTANTIATE_TEST_SUITE_P(Generate, GenerateAllocations, ::testing::ValuesIn(allocationCases),
                         CaseName{});

// Null pointers: the encoder, the records behind a count, the message record, bytes behind a
// length and the result record. Each is refused with 23 before anything is read or written.
TEST_F(LoadedEncoder, GenerateRefusesMissingPointers) {
    const ParamListBuilder params = pixels(0, 0, 1);
    const SVXGenParamRecord* records = params.records().data();
    const auto count = static_cast<std::uint32_t>(params.size());
    const SVXMessageRecord message{reinterpret_cast<const std::uint8_t*>("A"), 1};
    // Null with a length of 5 promises bytes that are not there and is refused; null with a length
    // of 0 is the valid empty message tested below.
    const SVXMessageRecord bytesMissing{nullptr, 5};
    SVXImageRecord result = sentinelRecord();
    // Each call leaves out one pointer and keeps the others valid, so every check is exercised
    // alone.
    EXPECT_EQ(table().generate(nullptr, records, count, &message, &result), SVX_ERR_INTERNAL);
    EXPECT_EQ(table().generate(encoder, nullptr, count, &message, &result), SVX_ERR_INTERNAL);
    EXPECT_EQ(table().generate(encoder, records, count, nullptr, &result), SVX_ERR_INTERNAL);
    EXPECT_EQ(table().generate(encoder, records, count, &bytesMissing, &result), SVX_ERR_INTERNAL);
    // Checked before the last call, which is given no result record at all.
    EXPECT_TRUE(sameBytes(result, sentinelRecord()));
    EXPECT_EQ(table().generate(encoder, records, count, &message, nullptr), SVX_ERR_INTERNAL);
}

// No bytes and no length is the empty message, which has a symbol.
TEST_F(LoadedEncoder, EmptyMessageWithoutAnAddressIsGenerated) {
    const ParamListBuilder params = pixels(0, 0, 1);
    const SVXMessageRecord empty{nullptr, 0};
    SVXImageRecord result = sentinelRecord();
    ASSERT_EQ(table().generate(encoder, params.records().data(),
                               static_cast<std::uint32_t>(params.size()), &empty, &result),
              SVX_OK);
    EXPECT_EQ(result.width, 12);
    EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK);
}

// Without an encoder, freeResult touches nothing: the block stays the host's to free properly.
TEST_F(LoadedEncoder, FreeResultRefusesMissingPointers) {
    SVXImageRecord result{};
    ASSERT_EQ(generate(pixels(0, 0, 1), "A", result), SVX_OK);
    const bool observable = AllocationFaults::observable();
    // Counting starts after the block was allocated, so the live count goes from 0 to -1 when the
    // block is released.
    const AllocationFaults counting;
    // The refused calls come first, while the block is still live; the last call then proves that
    // it could still be freed.
    EXPECT_EQ(table().freeResult(nullptr, &result), SVX_ERR_INTERNAL);
    EXPECT_EQ(counting.live(), 0) << "the block was released";
    EXPECT_EQ(table().freeResult(encoder, nullptr), SVX_ERR_INTERNAL);
    EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK);
    if (observable) {
        EXPECT_EQ(counting.live(), -1) << "the block was not released";
    }
}

// Blocks belong to the host until freeResult, whichever encoder made them.
TEST_F(LoadedEncoder, BlocksOutliveTheirEncoder) {
    SVXImageRecord result{};
    ASSERT_EQ(generate(pixels(0, 0, 1), "A", result), SVX_OK);
    SVXEncoder* other = nullptr;
    SVXCompanion* otherCompanion = nullptr;
    // The second encoder is made before the first is destroyed, so one is on hand to free the
    // block with.
    ASSERT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &other, &otherCompanion), SVX_OK);
    EXPECT_EQ(table().destroyEncoder(encoder, companion), SVX_OK);
    // The fixture's members must not go on pointing at destroyed objects. They take over the new
    // pair, which this test does not destroy itself.
    encoder = other;
    companion = otherCompanion;
    // The block is read after its encoder is gone: the first byte is still the light quiet zone.
    EXPECT_EQ(result.data[0], 0xFF);
    EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK);
}

} // namespace
} // namespace svx::test
