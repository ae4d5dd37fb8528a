// SPDX-License-Identifier: Apache-2.0
// Padding to capacity: 129 first, then the randomised pads by stream position.
#include "encodation/CodewordPadder.h"

#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

// One row of the table: before and after are streams written as decimal codewords, and sizeIndex
// picks the capacity to fill, 3 codewords at index 0 and 5 at index 1.
struct PadCase {
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // struct's raw bytes.
    const char* name;
    const char* before;
    std::int32_t sizeIndex;
    const char* after;
    friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }
};

class CodewordPadderCases : public ::testing::TestWithParam<PadCase> {};

TEST_P(CodewordPadderCases, FillsToTheDataCapacity) {
    const PadCase& c = GetParam();
    CodewordBuffer stream;
    stream.assign(codewords(c.before));
    // Pads depend on their position in the whole stream, so the codewords already there count:
    // after 66, 129 takes position 2 and position 3 gets 129 + (149 * 3 mod 253) + 1 = 324, less
    // 254, which is 70.
    CodewordPadder{}.pad(stream, c.sizeIndex);
    EXPECT_EQ(toString(CodewordStream(stream.begin(), stream.end())), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Streams, CodewordPadderCases, ::testing::Values(
    PadCase{"emptyTenByTen", "", 0, "129 175 70"},
    PadCase{"pads2To5WrapAt5", "66", 1, "66 129 70 220 115"},
    PadCase{"exactlyFullGetsNothing", "1 2 3", 0, "1 2 3"},
    PadCase{"oneShortGets129Alone", "1 2", 0, "1 2 129"},
    PadCase{"firstPadAtPosition1", "", 1, "129 175 70 220 115"}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
