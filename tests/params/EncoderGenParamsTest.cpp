// SPDX-License-Identifier: Apache-2.0
// EncoderGenParams: dialect detection and lookups by identifier, required, optional and defaults.
#include "params/EncoderGenParams.h"

#include "params/SVXGenParamException.h"
#include "tests/params/HostRecords.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace svx::test {
namespace {

using namespace std::string_literals;

// The cases expect a first Type with exactly these 13 bytes to give dialect 0, even beside both
// counts. Without it, a list with both counts is dialect 2 and one with either or neither is
// dialect 1.
const HostParam marker = bytes("Type", "ScrivlaneData");
const HostParam col = integer("nCodeWordCol", 12);
const HostParam row = integer("nCodeWordRow", 12);

struct DialectCase {
    const char* name;
    std::vector<HostParam> params;
    std::int32_t dialect; // -1: the constructor throws reason 1
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }
};

class EncoderGenParamsDialect : public ::testing::TestWithParam<DialectCase> {};

// Only the first Type counts, and it is compared as a whole byte string: a zero as 14th byte or a
// letter in another case spoils the match, and a marker behind another Type is not seen. A first
// Type that is a number is refused even when the marker or both counts follow.
TEST_P(EncoderGenParamsDialect, IsChosenFromTypeAndTheCodewordCounts) {
    const DialectCase& c = GetParam();
    const HostRecords host(c.params);
    const GenParamList list = host.list();
    if (c.dialect < 0) {
        try {
            EncoderGenParams reader(list);
            // Reached only when the constructor did not throw; the dialect it chose goes into the
            // message.
            FAIL() << "constructed in dialect " << reader.getDialect();
        } catch (const SVXGenParamException& e) {
            EXPECT_EQ(e.reason, SVXGenParamException::wrongKind);
        }
    } else {
        EXPECT_EQ(EncoderGenParams(list).getDialect(), c.dialect);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lists, EncoderGenParamsDialect, ::testing::Values(
    DialectCase{"markerExactly", {marker}, 0},
    DialectCase{"markerBeatsBothCounts", {col, marker, row}, 0},
    DialectCase{"markerLowerCase", {bytes("Type", "scrivlanedata")}, 1},
    DialectCase{"markerOneLetterOtherCase", {bytes("Type", "ScrivLaneData")}, 1},
    DialectCase{"markerWithTrailingZero14Bytes", {bytes("Type", "ScrivlaneData\0"s)}, 1},
    DialectCase{"markerWithTrailingZeroAndBothCounts", {bytes("Type", "ScrivlaneData\0"s), col, row}, 2},
    DialectCase{"markerWithLeadingSpace", {bytes("Type", " ScrivlaneData")}, 1},
    DialectCase{"markerPrefixOnly", {bytes("Type", "Scrivlane")}, 1},
    DialectCase{"typeEmptyBytes", {bytes("Type", "")}, 1},
    DialectCase{"lowerCaseTypeIgnored", {bytes("type", "ScrivlaneData")}, 1},
    DialectCase{"lowerCaseTypeIgnoredWithBothCounts", {bytes("type", "ScrivlaneData"), col, row}, 2},
    DialectCase{"onlyColumnCount", {col}, 1},
    DialectCase{"onlyRowCount", {row}, 1},
    DialectCase{"bothCounts", {row, col}, 2},
    DialectCase{"bothCountsOfAnyKind", {bytes("nCodeWordCol", ""), real("nCodeWordRow", 1.0)}, 2},
    DialectCase{"emptyList", {}, 1},
    DialectCase{"firstTypeDecidesNotTheMarker", {bytes("Type", "Other"), marker}, 1},
    DialectCase{"typeAsInteger", {integer("Type", 0)}, -1},
    DialectCase{"typeAsReal", {real("Type", 0.0), col, row}, -1},
    DialectCase{"firstTypeAsIntegerBeforeMarker", {integer("Type", 0), marker}, -1}),
    CaseName{});
// clang-format on

enum class Read { Real, Integer };
// Value means that the read returned. WrongKind and NoSuchName are reasons of
// SVXGenParamException, and Internal is EGPInternalException, which the cases expect for ids
// outside the key table.
enum class Outcome { Value, WrongKind, NoSuchName, Internal };

struct LookupCase {
    const char* name;
    std::vector<HostParam> params;
    // A plain number rather than a GenParamId, so that cases can ask for -1, 11 or 1000, which no
    // key table holds.
    std::int32_t id;
    Read read;
    Outcome outcome;
    // Compared only when the outcome is Value; an integer result is compared as a double.
    double value = 0.0;
    friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

class EncoderGenParamsLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(EncoderGenParamsLookup, FollowsTheDialectsKeyTable) {
    const LookupCase& c = GetParam();
    const HostRecords host(c.params);
    // Built outside the try block, so an exception from the constructor fails the test instead of
    // passing for the expected outcome of the lookup. The list is a temporary that is gone before
    // the first read.
    const EncoderGenParams reader(host.list());
    const GenParamId id = static_cast<GenParamId>(c.id);
    try {
        const double got = c.read == Read::Real ? reader.getReal(id) : reader.getInteger(id);
        // Stops the test when a value comes back where an exception was expected, before that
        // value is compared with the case's unused 0.0.
        ASSERT_EQ(c.outcome, Outcome::Value) << "returned " << got;
        EXPECT_EQ(got, c.value);
    } catch (const SVXGenParamException& e) {
        EXPECT_EQ(c.outcome, e.reason == SVXGenParamException::wrongKind ? Outcome::WrongKind
                                                                         : Outcome::NoSuchName)
            << "reason " << e.reason;
        // The choice above turns every reason but wrongKind into NoSuchName, so without this check
        // an unexpected reason such as 3 would pass for a missing name.
        EXPECT_TRUE(e.reason == 1 || e.reason == 2);
    } catch (const EncoderGenParams::EGPInternalException&) {
        EXPECT_EQ(c.outcome, Outcome::Internal);
    }
}

constexpr std::int32_t version = 2, width = 3, height = 4, resolution = 5, rowCount = 6,
                       moduleWidth = 8, ecc = 10;
constexpr Read R = Read::Real, I = Read::Integer;
constexpr Outcome V = Outcome::Value, K = Outcome::WrongKind, N = Outcome::NoSuchName,
                  X = Outcome::Internal;

// A full dialect-0 list without "XSymHeight" and "ECC", which are required but never looked up.
const std::vector<HostParam> d0 = {marker, real("Resolution", 600.0), real("Width", 1.5),
                                   real("Height", 2.5), integer("XSymWidth", 3)};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dialect0, EncoderGenParamsLookup, ::testing::Values(
    LookupCase{"resolution", d0, resolution, R, V, 600.0},
    LookupCase{"width", d0, width, R, V, 1.5},
    LookupCase{"height", d0, height, R, V, 2.5},
    LookupCase{"moduleWidthAsInteger", d0, moduleWidth, I, V, 3},
    LookupCase{"resolutionAbsent", {marker}, resolution, R, N},
    LookupCase{"resolutionAsInteger", {marker, integer("Resolution", 600)}, resolution, R, K},
    LookupCase{"moduleWidthSentAsReal", {marker, real("XSymWidth", 3.0)}, moduleWidth, I, K},
    LookupCase{"moduleWidthAbsent", {marker}, moduleWidth, I, N},
    LookupCase{"eccRequiredAbsent", d0, ecc, I, N},
    LookupCase{"rowCountDefault", {marker}, rowCount, I, V, 0},
    LookupCase{"rowCountSent", {marker, row}, rowCount, I, V, 12},
    LookupCase{"versionAbsent", {marker}, version, I, V, 1},
    LookupCase{"idMinus1", d0, -1, R, X},
    LookupCase{"id11", d0, 11, I, X}),
    CaseName{});

// Version is optional here and Width required. Only the first Version counts, and one that is not
// an Integer gives the default: Real 5.0 before Integer 6 reads as 1. Width sent as Integer 1
// before Real 2.0 is WrongKind instead. The row count's default is a byte string, so an Integer 5
// sent for it gives way to that default, and getInteger then fails on the bytes.
INSTANTIATE_TEST_SUITE_P(Dialect1, EncoderGenParamsLookup, ::testing::Values(
    LookupCase{"resolutionOfEmptyList", {}, resolution, R, N},
    LookupCase{"resolution", {real("Resolution", 300.0)}, resolution, R, V, 300.0},
    LookupCase{"resolutionAsInteger", {integer("Resolution", 300)}, resolution, R, K},
    LookupCase{"moduleWidthReal", {real("moduleWidth", 0.01)}, moduleWidth, R, V, 0.01},
    LookupCase{"moduleWidthAsInteger", {integer("moduleWidth", 3)}, moduleWidth, R, K},
    LookupCase{"xSymWidthIsNotItsName", {real("XSymWidth", 0.01)}, moduleWidth, R, N},
    LookupCase{"rowCountAbsentDefaultIsBytes", {}, rowCount, I, K},
    LookupCase{"rowCountSentAsIntegerDefaultIsBytes", {integer("dataRowCount", 5)}, rowCount, I, K},
    LookupCase{"rowCountSentAsBytesDefaultIsBytes", {bytes("dataRowCount", "5")}, rowCount, I, K},
    LookupCase{"eccDefaultIsBytes", {}, ecc, I, K},
    LookupCase{"firstOfTwoWidthsIsAnInteger", {integer("Width", 1), real("Width", 2.0)}, width, R, K},
    LookupCase{"firstOfTwoWidthsIsAReal", {real("Width", 2.0), integer("Width", 1)}, width, R, V, 2.0},
    LookupCase{"versionAbsent", {}, version, I, V, 1},
    LookupCase{"versionSent", {integer("Version", 5)}, version, I, V, 5},
    LookupCase{"versionAsReal", {real("Version", 5.0)}, version, I, V, 1},
    LookupCase{"versionAsInt32", {int32("Version", 5)}, version, I, V, 1},
    LookupCase{"versionFirstOfTwoIsReal", {real("Version", 5.0), integer("Version", 6)}, version, I, V, 1},
    LookupCase{"versionReadAsRealDefaultIsInteger", {real("Version", 5.0)}, version, R, K},
    LookupCase{"idMinus1", {}, -1, I, X},
    LookupCase{"id11", {}, 11, R, X},
    LookupCase{"id1000", {}, 1000, R, X}),
    CaseName{});

// Resolution is optional in this dialect: Integer 600 or the bytes "600" is passed over for the
// default 300.0, and only Real 600.0 is used. Width is still required, so an int32 record gives
// WrongKind and no record gives NoSuchName. The module width goes by XSymWidth as in dialect 0,
// but as a Real. The row count's default is an int16, which getInteger refuses.
INSTANTIATE_TEST_SUITE_P(Dialect2, EncoderGenParamsLookup, ::testing::Values(
    LookupCase{"resolutionAbsent", {col, row}, resolution, R, V, 300.0},
    LookupCase{"resolutionAsInteger", {col, row, integer("Resolution", 600)}, resolution, R, V, 300.0},
    LookupCase{"resolutionAsBytes", {col, row, bytes("Resolution", "600")}, resolution, R, V, 300.0},
    LookupCase{"resolutionReal", {col, row, real("Resolution", 600.0)}, resolution, R, V, 600.0},
    LookupCase{"widthReal", {col, row, real("Width", 1.5)}, width, R, V, 1.5},
    LookupCase{"widthAsInt32LikeItsDefault", {col, row, int32("Width", 1)}, width, R, K},
    LookupCase{"widthAbsent", {col, row}, width, R, N},
    LookupCase{"moduleWidthReal", {col, row, real("XSymWidth", 0.02)}, moduleWidth, R, V, 0.02},
    LookupCase{"moduleWidthSentAsInteger", {col, row, integer("XSymWidth", 3)}, moduleWidth, R, K},
    LookupCase{"rowCountDefaultIsInt16", {col, row}, rowCount, I, K},
    LookupCase{"versionAbsent", {col, row}, version, I, V, 1},
    LookupCase{"idMinus1", {col, row}, -1, R, X},
    LookupCase{"id11", {col, row}, 11, I, X}),
    CaseName{});
// clang-format on

TEST(EncoderGenParams, ReadsItsOwnCopyOfTheList) {
    HostRecords host{{real("Resolution", 300.0)}};
    // Held by pointer so that the list can be destroyed before the read: a reader that kept a
    // reference to it would then read freed memory.
    auto list = std::make_unique<GenParamList>(host.list());
    const EncoderGenParams reader(*list);
    list.reset();
    EXPECT_EQ(reader.getReal(GenParamId::Resolution), 300.0);
}

// The constructor chooses dialect 0, 1 or 2, so numbers on either side of that range can only be
// tried by calling keyTable directly.
TEST(EncoderGenParams, KeyTableOfAnUnknownDialectIsInternal) {
    EXPECT_THROW(EncoderGenParams::keyTable(3), EncoderGenParams::EGPInternalException);
    EXPECT_THROW(EncoderGenParams::keyTable(-1), EncoderGenParams::EGPInternalException);
}

} // namespace
} // namespace svx::test
