// A codeword sequence held inline, as long as the largest symbol's, so a generation needs no heap.
#pragma once

#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace svx {

// The part of a growable array's interface that encodation, error correction and placement
// use, over a fixed array of 2178 codewords (the 144 x 144 symbol's total). The codewords past
// size() are unspecified: neither construction nor resize writes them, since a generation
// writes every codeword it reads. Growing past the capacity throws std::length_error before
// anything is written.
class CodewordBuffer {
public:
    static constexpr std::size_t capacity =
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(SymbolAttributes::largestSquare));

    // User-provided, so that even CodewordBuffer{} leaves the array as it is.
    CodewordBuffer() noexcept {}
    CodewordBuffer(const CodewordBuffer&) = delete;
    CodewordBuffer& operator=(const CodewordBuffer&) = delete;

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
            throw std::length_error("more codewords than the largest symbol holds");
        }
    }

    std::size_t count = 0;
    std::array<std::uint8_t, capacity> codewords;
};

} // namespace svx
