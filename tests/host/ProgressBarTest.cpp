// SPDX-License-Identifier: Apache-2.0
// The batch progress line: what it shows, and that it fits any terminal width.
#include "host/tool/ProgressBar.h"

#include "tests/support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace svx::test {
namespace {

using ::testing::ContainsRegex;
using ::testing::Not;

// Compares the progress line with exact text for chosen widths, then sweeps many widths and speeds
// for two properties that must hold throughout. The line is a pure function of the progress and
// the column count, so no terminal is needed. A progress value lists the messages done, the total
// if known, the fraction of input read if known, and the seconds elapsed.
struct LineCase {
    const char* name;
    host::Progress progress;
    int columns;
    const char* expected;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, ShowsWhatFits) {
    EXPECT_EQ(host::ProgressBar::line(GetParam().progress, GetParam().columns),
              GetParam().expected);
}

// Bar, percentage and rate round down, and time left rounds up. For 3500 of 10000 in 3.5 s, 35% of
// 30 cells is 10.5, so 10 are filled, and 6500 left at 1000/s is 6.5 s, shown as 0:07. Without a
// total, the fraction read gives the time: 1 s for a quarter leaves 3 s. As the width shrinks, the
// rate goes first, then the time, the count and the bar.
const LineCase lineCases[] = {
    {"Everything",
     {3500, 10000, std::nullopt, 3.5},
     80,
     "[##########                    ] 3500/10000   35%  1000/s  0:07 left"},
    {"TotalNotYetKnownFractionFromInputBytes",
     {500, std::nullopt, 0.25, 1.0},
     80,
     "[#######                       ] 500   25%  500/s  0:03 left"},
    {"NeitherTotalNorSize", {500, std::nullopt, std::nullopt, 2.0}, 80, "500 done  250/s"},
    {"AlmostDoneStillShowsASecond",
     {9999, 10000, std::nullopt, 100.0},
     80,
     "[############################# ] 9999/10000   99%  99/s  0:01 left"},
    {"NoRateYet", {0, 100, std::nullopt, 0.0}, 80, "[                              ] 0/100    0%"},
    {"HoursLeft",
     {1, 10000, std::nullopt, 1.0},
     80,
     "[                              ] 1/10000    0%  1/s  2:46:39 left"},
    {"NarrowDropsTheRate",
     {3500, 10000, std::nullopt, 3.5},
     45,
     "[####          ] 3500/10000   35%  0:07 left"},
    {"NarrowerDropsTheTime",
     {3500, 10000, std::nullopt, 3.5},
     40,
     "[#######             ] 3500/10000   35%"},
    {"NarrowerStillOnlyThePercentage", {3500, 10000, std::nullopt, 3.5}, 18, "[###       ]  35%"},
    {"NoRoomForABar", {3500, 10000, std::nullopt, 3.5}, 8, " 35%"},
    {"OneColumn", {3500, 10000, std::nullopt, 3.5}, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, ProgressLineTest, ::testing::ValuesIn(lineCases), CaseName{});

// Whatever the width, the line leaves the last column free, so the cursor never wraps and "\r"
// redraws it in place; and it never claims no time left while messages remain.
TEST(ProgressBar, FitsEveryWidthAndNeverShowsNoTimeLeftEarly) {
    for (int columns = 0; columns <= 120; ++columns) {
        // From no time at all, where no rate can be worked out, to 25 hours, where the time left
        // grows very long.
        for (const double seconds : {0.0, 0.001, 0.5, 30.0, 90000.0}) {
            // Stops at 999 of 1000, so there is work left in each case.
            for (const std::size_t done : {0u, 1u, 500u, 999u}) {
                const std::string line =
                    host::ProgressBar::line({done, 1000, std::nullopt, seconds}, columns);
                // With 0 or 1 columns the bound is 1, which means the line must be empty.
                EXPECT_LT(static_cast<int>(line.size()), std::max(columns, 1))
                    << columns << " columns: " << line;
                // The character before 0:00 may not be a digit or a colon, so that longer times
                // with the same ending, such as 10:00 left, are not mistaken for it.
                EXPECT_THAT(line, Not(ContainsRegex("(^|[^0-9:])0:00 left"))) << line;
            }
        }
    }
}

} // namespace
} // namespace svx::test
