// SPDX-License-Identifier: Apache-2.0
// The parameter lists of the three dialects, and the module size the plug-in will derive.
#include "host/DialectParams.h"

#include "host/HostError.h"
#include "host/ReturnCodes.h"
#include "tests/support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace svx::test {
namespace {

using host::SymbolGeometry;

// "Name:kind=value" per record, space-separated.
std::string describe(const host::ParamListBuilder& params) {
    std::ostringstream out;
    for (const SVXGenParamRecord& r : params.records()) {
        // The stream position is 0 only before the first record, so the separating space goes
        // between records and never in front.
        out << (out.tellp() > 0 ? " " : "") << r.name << ':';
        switch (r.type) {
        case SVX_PARAM_REAL:
            // Default stream formatting drops trailing zeros, so 300.0 is expected as "300" and
            // 0.5 as "0.5".
            out << "Real=" << r.value.real;
            break;
        case SVX_PARAM_INTEGER:
            out << "Integer=" << r.value.int32;
            break;
        case SVX_PARAM_INT16:
            out << "Int16=" << r.value.int16;
            break;
        case SVX_PARAM_BYTES:
            // The record's length bounds the text, so the bytes need no terminator.
            out << "Bytes=" << std::string(reinterpret_cast<const char*>(r.value.bytes), r.length);
            break;
        default:
            // A kind not listed above prints only its number, so the comparison fails with the
            // type visible in the message.
            out << "type" << r.type;
        }
    }
    return out.str();
}

// One row feeds both parameterized tests. The geometry's values stand in the order resolution,
// width, height, module size, as the expected records show.
struct DialectCase {
    const char* name;
    int dialect;
    SymbolGeometry geometry;
    const char* records;
    std::int64_t modulePixels;
    friend void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }
};

class DialectParamsTest : public ::testing::TestWithParam<DialectCase> {};

TEST_P(DialectParamsTest, BuildsTheDialectsNamesAndKinds) {
    EXPECT_EQ(describe(host::buildDialectParams(GetParam().dialect, GetParam().geometry)),
              GetParam().records);
}

TEST_P(DialectParamsTest, PredictsThePluginsModuleSize) {
    // Dialect 0 gives the module in pixels already, so 2 stays 2. The other two multiply it by the
    // resolution and round: 0.01 * 300 gives 3, 0.001 * 300 = 0.3 gives 0, and 1.5 * 1 gives 2.
    EXPECT_EQ(host::expectedModulePixels(GetParam().dialect, GetParam().geometry),
              GetParam().modulePixels);
}

const DialectCase dialectCases[] = {
    {"Dialect0",
     0,
     {300.0, 1.0, 0.5, 2.0},
     "Type:Bytes=ScrivlaneData Width:Real=1 Height:Real=0.5 Resolution:Real=300 "
     "XSymWidth:Integer=2",
     2},
    {"Dialect1",
     1,
     {300.0, 0.0, 0.0, 0.01},
     "Width:Real=0 Height:Real=0 Resolution:Real=300 moduleWidth:Real=0.01",
     3},
    {"Dialect2",
     2,
     {300.0, 0.0, 0.0, 0.01},
     "nCodeWordCol:Int16=0 nCodeWordRow:Int16=0 Width:Real=0 Height:Real=0 Resolution:Real=300 "
     "XSymWidth:Real=0.01",
     3},
    {"Dialect1ModuleRoundsToNothing",
     1,
     {300.0, 0.0, 0.0, 0.001},
     "Width:Real=0 Height:Real=0 Resolution:Real=300 moduleWidth:Real=0.001",
     0},
    {"Dialect1HalfPixelRoundsUp",
     1,
     {1.0, 0.0, 0.0, 1.5},
     "Width:Real=0 Height:Real=0 Resolution:Real=1 moduleWidth:Real=1.5",
     2},
};

INSTANTIATE_TEST_SUITE_P(Dialects, DialectParamsTest, ::testing::ValuesIn(dialectCases),
                         CaseName{});

TEST(DialectParams, Dialect0RefusesAFractionalModule) {
    // This dialect sends the module size as an Integer record, which cannot hold 2.5.
    EXPECT_THROW(host::buildDialectParams(0, {300.0, 0.0, 0.0, 2.5}), host::HostError);
    // 1e12 is whole but does not fit the 32-bit field, so it must be refused before any
    // conversion.
    EXPECT_THROW(host::buildDialectParams(0, {300.0, 0.0, 0.0, 1e12}), host::HostError);
}

TEST(DialectParams, UnknownDialectIsRefused) {
    // 3 and -1 are the nearest values on either side of the known dialects 0 to 2.
    EXPECT_THROW(host::buildDialectParams(3, {}), host::HostError);
    EXPECT_THROW(host::buildDialectParams(-1, {}), host::HostError);
}

TEST(ReturnCodes, EveryDefinedCodeHasItsOwnSentence) {
    std::set<std::string> seen;
    for (const std::int32_t code :
         {SVX_OK, SVX_ERR_CREATE, SVX_ERR_PARAMETER, SVX_ERR_ENCODER, SVX_ERR_MESSAGE_TOO_BIG,
          SVX_ERR_IMAGE_TOO_SMALL, SVX_ERR_RESOLUTION, SVX_ERR_WIDTH, SVX_ERR_HEIGHT,
          SVX_ERR_XSYMWIDTH, SVX_ERR_INTERNAL}) {
        const std::string text = host::describeReturnCode(code);
        EXPECT_THAT(text, ::testing::EndsWith("(code " + std::to_string(code) + ")"));
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_STRNE(host::returnCodeName(code), "UNKNOWN");
        // The "(code N)" suffix is cut off first; with it, two codes sharing a sentence would
        // still look different.
        seen.insert(text.substr(0, text.find(" (code")));
    }
    // The set drops duplicates, so a size equal to the 11 codes listed above proves the sentences
    // distinct.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(host::describeReturnCode(42), "the plug-in returned an unknown code (code 42)");
    EXPECT_STREQ(host::returnCodeName(-1), "UNKNOWN");
}

} // namespace
} // namespace svx::test
