// SPDX-License-Identifier: Apache-2.0
// Pixel sizes whose length x resolution product lies at a rounding boundary, through the loaded
// library: the 64-bit, the 32-bit Linux and the 32-bit Windows builds must all answer alike.
#include "host/DialectParams.h"
#include "tests/plugin/LoadedPlugin.h"
#include "tests/plugin/RoundingBoundaryCases.h"

#include <string>
#include <tuple>

namespace svx::test {
namespace {

// Dialects 1 and 2 both read the lengths and the module width as real numbers.
class RoundingBoundary : public LoadedEncoder,
                         public ::testing::WithParamInterface<std::tuple<RoundingCase, int>> {};

TEST_P(RoundingBoundary, ImageHasTheSizeDoubleArithmeticGives) {
    const auto& [c, dialect] = GetParam();
    SVXImageRecord result = sentinelRecord();
    ASSERT_EQ(generate(host::buildDialectParams(dialect, c.geometry), "A", result), SVX_OK);
    EXPECT_EQ(result.width, c.width);
    EXPECT_EQ(result.height, c.height);
    EXPECT_EQ(result.byteCount, (c.width + 7) / 8 * c.height);
    EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<RoundingCase, int>>& param) {
    return std::string(std::get<0>(param.param).name) + "_dialect" +
           std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(Products, RoundingBoundary,
                         ::testing::Combine(::testing::ValuesIn(roundingCases),
                                            ::testing::Values(1, 2)),
                         caseName);

} // namespace
} // namespace svx::test
