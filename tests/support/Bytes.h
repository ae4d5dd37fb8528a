// SPDX-License-Identifier: Apache-2.0
// Messages and codewords written the way a person reads them: "ABC", 1558 x 'A', "230 89 233".
#pragma once

#include "symbol/CodewordStream.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace svx::test {

// The bytes of a text, any byte included (a string literal with "\0" needs a std::string).
inline std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> repeated(std::size_t count, std::uint8_t b) {
    return std::vector<std::uint8_t>(count, b);
}

inline std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Codewords from decimal numbers separated by spaces.
inline CodewordStream codewords(std::string_view text) {
    CodewordStream out;
    std::istringstream in{std::string(text)};
    for (int value = 0; in >> value;) {
        out.push_back(static_cast<std::uint8_t>(value));
    }
    return out;
}

// A copy of any codeword sequence, the inline arrays of a generation among them.
inline CodewordStream toStream(std::span<const std::uint8_t> sequence) {
    return {sequence.begin(), sequence.end()};
}

inline std::string toString(std::span<const std::uint8_t> stream) {
    std::string out;
    for (const auto cw : stream) {
        if (!out.empty()) {
            out += ' ';
        }
        out += std::to_string(cw);
    }
    return out;
}

} // namespace svx::test
