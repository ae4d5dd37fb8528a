// Table rows for the scheme tests: a message and its padded codewords, or a long message and
// its size.
#pragma once

#include "encodation/EncodationScheme.h"
#include "tests/encodation/CodewordTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace svx::test {

// One message through one scheme: the padded codewords and size, or declined (expected null).
struct SchemeCase {
    const char* name;
    std::vector<std::uint8_t> message;
    const char* expected; // nullptr: the scheme declines the message
    std::int32_t sizeIndex;
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }
};

inline void expectOutcome(EncodationScheme& scheme, const SchemeCase& c) {
    scheme.encode(c.message);
    CodewordStream out;
    scheme.copyCodewords(out);
    if (c.expected == nullptr) {
        EXPECT_FALSE(scheme.isEncoded());
        return;
    }
    ASSERT_TRUE(scheme.isEncoded());
    EXPECT_EQ(scheme.getSizeIndex(), c.sizeIndex);
    EXPECT_EQ(toString(out), c.expected);
}

// A long message of one repeated byte: its size, or declined (sizeIndex -1), and the last
// codeword of the padded stream when it encodes.
struct LengthCase {
    const char* name;
    std::size_t length;
    std::uint8_t fill;
    std::int32_t sizeIndex;
    int lastCodeword;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

inline void expectLengthOutcome(EncodationScheme& scheme, const LengthCase& c) {
    scheme.encode(repeated(c.length, c.fill));
    ASSERT_EQ(scheme.isEncoded(), c.sizeIndex != -1);
    if (c.sizeIndex == -1) {
        return;
    }
    EXPECT_EQ(scheme.getSizeIndex(), c.sizeIndex);
    CodewordStream out;
    scheme.copyCodewords(out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.lastCodeword);
}

} // namespace svx::test
