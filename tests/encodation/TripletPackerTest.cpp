// SPDX-License-Identifier: Apache-2.0
// The shared triplet encode: the early refusal of messages that cannot fit, without writing.
// Its outcomes near the limit, which must agree with encoding in full, are rows of the C40
// table (C40EncodationTest.cpp).
#include "encodation/TripletPacker.h"

#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

TEST(TripletPacker, DeclinesAHugeMessageInEverySchemeWithoutWriting) {
    const std::vector<std::uint8_t> huge(10'000'000, 'A');
    for (const TripletCharset* charset :
         {&TripletCharset::c40(), &TripletCharset::text(), &TripletCharset::x12()}) {
        CodewordBuffer stream;
        std::int32_t sizeIndex = -1;
        EXPECT_FALSE(TripletPacker{}.encode(huge, *charset, stream, sizeIndex));
        EXPECT_EQ(stream.size(), 0u);
    }
}

TEST(TripletPacker, DeclinesOnceTheCheapestCostPassesTheLargestSymbol) {
    // 1000 bytes of four values each cost at least 2000 codewords, far below 2336 bytes.
    const std::vector<std::uint8_t> message(1000, 161);
    CodewordBuffer stream;
    std::int32_t sizeIndex = -1;
    EXPECT_FALSE(TripletPacker{}.encode(message, TripletCharset::c40(), stream, sizeIndex));
    EXPECT_EQ(sizeIndex, -1);
}

} // namespace
} // namespace svx::test
