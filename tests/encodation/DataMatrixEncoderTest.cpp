// Scheme selection: the winner's codewords and size, and the failure when nothing fits.
#include "encodation/DataMatrixEncoder.h"

#include "plugin/DataMatrixEncoderException.h"
#include "tests/encodation/CodewordTestSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

TEST(DataMatrixEncoder, EncodesTheEmptyMessageInTheSmallestSymbol) {
    CodewordStream out;
    std::int32_t sizeIndex = -1;
    DataMatrixEncoder{}.encode({}, out, sizeIndex);
    EXPECT_EQ(sizeIndex, 0);
    EXPECT_EQ(toString(out), "129 175 70");
}

TEST(DataMatrixEncoder, ThrowsMessageTooBigAndLeavesTheOutputsAlone) {
    const std::vector<std::uint8_t> message(5000, 0xB7);
    CodewordStream out;
    std::int32_t sizeIndex = -1;
    try {
        DataMatrixEncoder{}.encode(message, out, sizeIndex);
        FAIL() << "expected MESSAGE_TOO_BIG";
    } catch (const DataMatrixEncoderException& e) {
        EXPECT_EQ(e.getCode(), DataMatrixEncoderException::MESSAGE_TOO_BIG);
        EXPECT_STREQ(e.getDescription(), "MESSAGE_TOO_BIG");
    }
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(sizeIndex, -1);
}

} // namespace
} // namespace svx::test
