// SPDX-License-Identifier: Apache-2.0
// The oracle of every encodation test row: independent readers read the symbol back.
#pragma once

#include "tests/support/SymbolPipeline.h"
#ifndef SVX_TEST_WITHOUT_READERS
#include "tests/support/Decoders.h"
#endif

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace svx::test {

// Decodes a rendered symbol with the reader that applies to its size and compares the bytes.
// A cross build without readers for its target renders the symbol but reads nothing back.
inline void expectReadBack(const RenderedSymbol& symbol, const std::vector<std::uint8_t>& message) {
#ifdef SVX_TEST_WITHOUT_READERS
    static_cast<void>(symbol);
    static_cast<void>(message);
#else
    const auto decoded = decodeWithApplicableReader(symbol.image, symbol.side);
    ASSERT_TRUE(decoded.has_value())
        << "no reader found the " << symbol.side << " x " << symbol.side << " symbol";
    EXPECT_EQ(decoded->bytes, message);
#endif
}

} // namespace svx::test
