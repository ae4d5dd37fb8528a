// Rendered symbols decoded by independent readers give back exactly the message.
#include "symbol/SymbolAttributes.h"
#include "tests/support/Decoders.h"
#include "tests/support/SymbolPipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svx::test {
namespace {

TEST(SymbolRoundTrip, Smoke) {
    const std::string text = "Hello, world";
    const std::vector<std::uint8_t> message(text.begin(), text.end());
    const RenderedSymbol s = renderMessage(message);
    const auto decoded = decodeWithZxing(s.image);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bytes, message);
}

} // namespace
} // namespace svx::test
