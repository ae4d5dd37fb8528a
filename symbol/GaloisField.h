// SPDX-License-Identifier: Apache-2.0
// GF(256) of ECC 200 (field polynomial 301, a = 2) as tables the compiler makes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace svx {

struct GaloisField {
    // Antilogarithms twice over, so that a sum of two logarithms (at most 508) indexes them
    // without reduction.
    std::array<std::uint8_t, 510> antilog{}; // entry i: a^(i mod 255)
    std::array<std::uint8_t, 256> log{};     // entry v: i with a^i = v; entry 0 is 0

    constexpr GaloisField() {
        std::int32_t a = 1;
        for (std::size_t i = 0; i < 255; ++i) {
            antilog[i] = static_cast<std::uint8_t>(a);
            antilog[i + 255] = static_cast<std::uint8_t>(a);
            log[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(i);
            a <<= 1;
            if (a > 255) {
                a ^= 301;
            }
        }
    }

    constexpr std::uint8_t product(std::uint8_t x, std::uint8_t y) const {
        return x == 0 || y == 0 ? 0 : antilog[static_cast<std::size_t>(log[x] + log[y])];
    }
};

inline constexpr GaloisField galoisField;
static_assert(galoisField.antilog[8] == 45 && galoisField.antilog[254] == 150 &&
              galoisField.log[45] == 8);

} // namespace svx
