// Readable golden codewords for the encodation tests: "230 91 11 91 11 254".
#pragma once

#include "symbol/CodewordStream.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace svx::test {

// Turns golden codeword strings into streams and streams back into strings, so that a test can
// compare either form. The parser takes decimal numbers parted by white space, and the printer
// joins them with single spaces, so well-formed text survives the round trip. The byte helpers
// build the messages to encode.
inline CodewordStream codewords(std::string_view text) {
    CodewordStream out;
    std::istringstream in{std::string(text)};
    // Extraction fails at the first token that is not a number and ends the loop, so "12 x 34"
    // yields just 12.
    for (int value = 0; in >> value;) {
        out.push_back(static_cast<std::uint8_t>(value));
    }
    return out;
}

inline std::string toString(const CodewordStream& stream) {
    std::string out;
    for (const auto cw : stream) {
        if (!out.empty()) {
            out += ' ';
        }
        out += std::to_string(cw);
    }
    return out;
}

inline std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> repeated(std::size_t count, std::uint8_t b) {
    // Parentheses choose the count-and-value constructor; braces would be read as a list of two
    // elements.
    return std::vector<std::uint8_t>(count, b);
}

inline std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Names parameterised tests after their case struct's name field.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

} // namespace svx::test
