// SPDX-License-Identifier: Apache-2.0
// Command-line lengths: what parses, and what each unit comes to at a resolution.
#include "host/tool/Length.h"

#include "host/tool/NumberText.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace svx::test {
namespace {

using Unit = host::Length::Unit;

// Checks the text-to-number parsers of the command line and the conversions between pixels, inches
// and millimetres. Each row of the length table is parsed once, and the result is converted both
// ways at 300 dpi, so a row pins the unit, the value and both conversions together. The remaining
// tests list the spellings that must give no value, and the text shown for a size in millimetres.
struct LengthCase {
    const char* name;
    const char* text;
    Unit unit;
    double value;
    double inchesAt300; // toInches at 300 dpi
    double pixelsAt300; // toPixels at 300 dpi
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthTest, ParsesAndConverts) {
    const LengthCase& c = GetParam();
    const std::optional<host::Length> length = host::parseLength(c.text);
    // Stops here when the text was refused, since the lines below dereference the result.
    ASSERT_TRUE(length.has_value()) << c.text;
    EXPECT_EQ(length->unit, c.unit);
    EXPECT_DOUBLE_EQ(length->value, c.value);
    EXPECT_DOUBLE_EQ(host::toInches(*length, 300.0), c.inchesAt300);
    EXPECT_DOUBLE_EQ(host::toPixels(*length, 300.0), c.pixelsAt300);
}

// A bare number is inches as a length and pixels as a pixel count: its meaning in each dialect.
const LengthCase lengthCases[] = {
    {"Pixels", "4px", Unit::pixels, 4.0, 4.0 / 300.0, 4.0},
    {"Millimetres", "0.25mm", Unit::millimetres, 0.25, 0.25 / 25.4, 3.0},
    {"Inches", "0.01in", Unit::inches, 0.01, 0.01, 3.0},
    {"Bare", "0.01", Unit::bare, 0.01, 0.01, 0.01},
    {"Zero", "0", Unit::bare, 0.0, 0.0, 0.0},
    {"RoundsHalfUp", "0.5px", Unit::pixels, 0.5, 0.5 / 300.0, 0.5},
    {"MillimetresRoundToNearest", "0.5mm", Unit::millimetres, 0.5, 0.5 / 25.4, 6.0},
    {"PointWithoutLeadingDigit", ".5in", Unit::inches, 0.5, 0.5, 150.0},
};

INSTANTIATE_TEST_SUITE_P(Lengths, LengthTest, ::testing::ValuesIn(lengthCases), CaseName{});

// Units are lower case and follow the number directly, with no sign, exponent, hexadecimal or
// space anywhere. A unit needs at least one digit before it, so ".in" fails where ".5in" parses.
TEST(Length, AnythingElseIsRefused) {
    for (const char* bad :
         {"", "px", "4pt", "4 px", "4PX", "-1", "-1mm", "nan", "inf", "1e999", "0x10", "4px4",
          "4mmm", ".5.5in", "1e-2in", "+3px", " 3px", "3px ", ".in"}) {
        EXPECT_EQ(host::parseLength(bad), std::nullopt) << "'" << bad << "'";
    }
}

// Every numeric option reads its value this one way.
TEST(NumberText, DecimalAndWholeNumbersOnly) {
    EXPECT_EQ(host::parseDecimal("300"), 300.0);
    EXPECT_EQ(host::parseDecimal("2.5"), 2.5);
    EXPECT_EQ(host::parseDecimal("2."), 2.0);
    // The second argument is the largest value allowed, itself included: 1024 passes and 1025 is
    // refused below.
    EXPECT_EQ(host::parseWhole("1024", 1024), 1024u);
    // Leading zeros do not switch to octal.
    EXPECT_EQ(host::parseWhole("007", 1024), 7u);
    for (const char* bad :
         {"", " 300", "300 ", "+300", "-1", "0x1p8", "1e309", "1e3", "inf", "nan", "300dpi", "."}) {
        EXPECT_EQ(host::parseDecimal(bad), std::nullopt) << "'" << bad << "'";
    }
    // The last entry is larger than an unsigned 64-bit integer can hold, so it has to be refused
    // rather than wrap round to a value that might fall within the limit.
    for (const char* bad :
         {"", "2x", "+2", "-2", " 2", "2.0", "0x10", "1025", "99999999999999999999"}) {
        EXPECT_EQ(host::parseWhole(bad, 1024), std::nullopt) << "'" << bad << "'";
    }
}

TEST(Length, MillimetresForTheSummary) {
    // 4 pixels at 300 dpi are 4 / 300 * 25.4 = 0.3387 mm. Two decimals are kept even when they are
    // zeros, as in the next line.
    EXPECT_EQ(host::millimetres(4.0, 300.0), "0.34 mm");
    EXPECT_EQ(host::millimetres(1200.0, 300.0), "101.60 mm");
}

} // namespace
} // namespace svx::test
