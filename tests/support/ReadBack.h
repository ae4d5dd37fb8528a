// The oracle of every encodation test row: independent readers read the symbol back.
#pragma once

#include "tests/support/Decoders.h"
#include "tests/support/SymbolPipeline.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace svx::test {

// Decodes a rendered symbol with the reader that applies to its size and compares the bytes.
inline void expectReadBack(const RenderedSymbol& symbol, const std::vector<std::uint8_t>& message) {
    const auto decoded = decodeWithApplicableReader(symbol.image, symbol.side);
    ASSERT_TRUE(decoded.has_value())
        << "no reader found the " << symbol.side << " x " << symbol.side << " symbol";
    EXPECT_EQ(decoded->bytes, message);
}

} // namespace svx::test
