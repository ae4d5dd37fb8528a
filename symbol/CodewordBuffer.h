// SPDX-License-Identifier: Apache-2.0
// Codeword sequences held inline, so a generation needs no heap: the data codewords of an
// encodation, and a whole symbol's codewords.
#pragma once

#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace svx {

// The part of a growable array's interface that encodation, error correction and placement
// use, over a fixed array of `room` codewords. The codewords past size() are unspecified:
// neither construction nor resize writes them, since a generation writes every codeword it
// reads. Growing past the capacity throws std::length_error before anything is written.
template <std::size_t room>
class CodewordArray {
public:
    static constexpr std::size_t capacity = room;

    // User-provided, so that even CodewordArray{} leaves the array as it is.
    CodewordArray() noexcept {}
    CodewordArray(const CodewordArray&) = delete;
    CodewordArray& operator=(const CodewordArray&) = delete;

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    std::uint8_t* data() noexcept { return codewords.data(); }
    const std::uint8_t* data() const noexcept { return codewords.data(); }
    const std::uint8_t* begin() const noexcept { return codewords.data(); }
    const std::uint8_t* end() const noexcept { return codewords.data() + count; }
    std::uint8_t operator[](std::size_t i) const noexcept { return codewords[i]; }
    std::span<const std::uint8_t> view() const noexcept { return {codewords.data(), count}; }

    void clear() noexcept { count = 0; }
    // Only checks: the room is always there.
    void reserve(std::size_t n) const { check(n); }
    void resize(std::size_t n) {
        check(n);
        count = n;
    }
    void push_back(std::uint8_t codeword) {
        check(count + 1);
        codewords[count++] = codeword;
    }
    void assign(std::span<const std::uint8_t> source) {
        check(source.size());
        std::copy(source.begin(), source.end(), codewords.begin());
        count = source.size();
    }

private:
    static void check(std::size_t n) {
        if (n > capacity) {
            throw std::length_error("more codewords than the array holds");
        }
    }

    std::size_t count = 0;
    std::array<std::uint8_t, capacity> codewords;
};

// The stream of one encodation scheme: the largest symbol's data capacity (1558) and the two
// codewords past it that a scheme may write before it finds the message too long. A generation
// holds one per scheme at once, so each is no larger than that.
using CodewordBuffer =
    CodewordArray<static_cast<std::size_t>(SymbolAttributes::maxDataCodewords) + 2>;

// A whole symbol's codewords, data and error correction: 2178 for 144 x 144.
using SymbolCodewords = CodewordArray<static_cast<std::size_t>(
    SymbolAttributes::totalCodewords(SymbolAttributes::largestSquare))>;

} // namespace svx
