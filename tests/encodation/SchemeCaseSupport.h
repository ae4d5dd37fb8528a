// SPDX-License-Identifier: Apache-2.0
// Table rows for the encodation tests: a message, its golden codewords and size, and the
// readers' check that the symbol made of those codewords reads back as the message.
#pragma once

#include "encodation/EncodationScheme.h"
#include "symbol/SymbolAttributes.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"
#include "tests/support/ReadBack.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace svx::test {

// One message through one scheme, or through scheme selection.
struct SchemeCase {
    const char* name;
    std::vector<std::uint8_t> message;
    // The stream after encoding: every codeword, or the first and the last ones either side of
    // "..." for a long stream; "" when nothing is written; nullptr when the scheme declines and
    // what it left behind does not matter.
    const char* expected;
    std::int32_t sizeIndex; // -1: the scheme declines the message
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }
};

// The stream against a golden string in the notation above.
inline ::testing::AssertionResult streamIs(std::span<const std::uint8_t> out,
                                           std::string_view expected) {
    const std::size_t gap = expected.find("...");
    const CodewordStream head = codewords(expected.substr(0, gap));
    const CodewordStream tail =
        gap == std::string_view::npos ? CodewordStream{} : codewords(expected.substr(gap + 3));
    const bool exact = gap == std::string_view::npos;
    const bool matches =
        exact ? std::ranges::equal(out, head)
              : out.size() >= head.size() + tail.size() &&
                    std::equal(head.begin(), head.end(), out.begin()) &&
                    std::equal(tail.begin(), tail.end(), out.end() - std::ssize(tail));
    if (matches) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << out.size() << " codewords: " << toString(out);
}

// Checks a row against a stream, its encoded flag and size, and reads the symbol back.
inline void expectRow(const SchemeCase& c, bool encoded, std::int32_t sizeIndex,
                      std::span<const std::uint8_t> out) {
    ASSERT_EQ(encoded, c.sizeIndex != -1);
    EXPECT_EQ(sizeIndex, c.sizeIndex);
    if (c.expected != nullptr) {
        EXPECT_TRUE(streamIs(out, c.expected)) << "expected " << c.expected;
    }
    if (encoded) {
        ASSERT_EQ(out.size(), static_cast<std::size_t>(SymbolAttributes::dataCodewords(sizeIndex)));
        expectReadBack(renderCodewords(out, sizeIndex), c.message);
    }
}

// A row through one scheme, as the scheme leaves it.
inline void expectOutcome(EncodationScheme& scheme, const SchemeCase& c) {
    scheme.encode(c.message);
    expectRow(c, scheme.isEncoded(), scheme.getSizeIndex(), scheme.codewords());
}

} // namespace svx::test
