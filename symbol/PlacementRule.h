// SPDX-License-Identifier: Apache-2.0
// The ECC 200 placement rule as constexpr functions: the compiler makes each size's placement
// table of it.
#pragma once

#include "symbol/PlacementEntry.h"
#include "symbol/SymbolAttributes.h"

#include <cstdint>

namespace svx {

// The table of one square size (0-23), built in place: the finder and clock edges around every
// data region first (stage 3 of the rule), then the codeword shapes in the mapping matrix
// (stage 2), whose positions are translated to symbol modules as they are placed.
template <std::int32_t sizeIndex>
class PlacementRule {
public:
    // Data regions per side: N = regions * (h + 2) with h x h data modules each.
    static constexpr std::int32_t regions = sizeIndex <= 8    ? 1
                                            : sizeIndex <= 14 ? 2
                                            : sizeIndex <= 20 ? 4
                                                              : 6;
    static constexpr std::int32_t N = SymbolAttributes::rows(sizeIndex);
    static constexpr std::int32_t h = N / regions - 2;
    // The side of the mapping matrix: the data regions without their borders.
    static constexpr std::int32_t n = regions * h;
    struct Table {
        PlacementEntry entries[N * N];
    };

    // Row-major from the symbol's top-left module, finder, clock and alignment patterns
    // included.
    static constexpr Table table() { return PlacementRule{}.build(); }

private:
    // While a table is built, each module is one integer: codeword * 8 + bit, or one of these.
    // Plain integers in plain arrays keep the compiler's constant evaluation fast and small.
    static constexpr std::int32_t unfilled = -3;
    static constexpr std::int32_t dark = PlacementEntry::alwaysDark;
    static constexpr std::int32_t light = PlacementEntry::alwaysLight;

    constexpr Table build() {
        drawEdges();
        placeCodewords();
        Table table{};
        for (std::int32_t k = 0; k < N * N; ++k) {
            const std::int32_t m = modules[k];
            table.entries[k] = m < 0 ? PlacementEntry{static_cast<std::int16_t>(m), 0}
                                     : PlacementEntry{static_cast<std::int16_t>(m / 8),
                                                      static_cast<std::uint16_t>(m % 8)};
        }
        return table;
    }

    constexpr void drawEdges() {
        for (std::int32_t y = 0; y < N; ++y) {
            const std::int32_t v = y % (h + 2);
            for (std::int32_t x = 0; x < N; ++x) {
                const std::int32_t u = x % (h + 2);
                std::int32_t value = unfilled;
                if (u == 0 || v == h + 1) {
                    value = dark;
                } else if (v == 0) {
                    value = u % 2 == 0 ? dark : light;
                } else if (u == h + 1) {
                    value = v % 2 == 1 ? dark : light;
                }
                modules[y * N + x] = value;
            }
        }
        // Symbol row and column of every mapping row (and column): skip the region borders.
        for (std::int32_t i = 0; i < n; ++i) {
            symbolLine[i] = (i / h) * (h + 2) + 1 + i % h;
        }
    }

    constexpr std::int32_t& at(std::int32_t i, std::int32_t j) {
        return modules[symbolLine[i] * N + symbolLine[j]];
    }

    // One bit at mapping position (i, j); positions above or left of the matrix wrap around.
    constexpr void module(std::int32_t i, std::int32_t j, std::int32_t bit) {
        if (i < 0) {
            i += n;
            j += 4 - ((n + 4) % 8);
        }
        if (j < 0) {
            j += n;
            i += 4 - ((n + 4) % 8);
        }
        at(i, j) = codeword * 8 + bit;
    }

    // Eight positions as row, column pairs, bit 7 first.
    constexpr void place(const std::int32_t (&shape)[16]) {
        for (std::int32_t k = 0; k < 8; ++k) {
            module(shape[2 * k], shape[2 * k + 1], 7 - k);
        }
        ++codeword;
    }

    constexpr void standard(std::int32_t i, std::int32_t j) {
        const std::int32_t shape[16] = {i - 2, j - 2, i - 2, j - 1, i - 1, j - 2, i - 1, j - 1,
                                        i - 1, j,     i,     j - 2, i,     j - 1, i,     j};
        place(shape);
    }

    constexpr void placeCodewords() {
        // clang-format off
        const std::int32_t corner1[16] = {n - 1, 0, n - 1, 1, n - 1, 2, 0, n - 2,
                                          0, n - 1, 1, n - 1, 2, n - 1, 3, n - 1};
        const std::int32_t corner2[16] = {n - 3, 0, n - 2, 0, n - 1, 0, 0, n - 4,
                                          0, n - 3, 0, n - 2, 0, n - 1, 1, n - 1};
        const std::int32_t corner3[16] = {n - 3, 0, n - 2, 0, n - 1, 0, 0, n - 2,
                                          0, n - 1, 1, n - 1, 2, n - 1, 3, n - 1};
        const std::int32_t corner4[16] = {n - 1, 0, n - 1, n - 1, 0, n - 3, 0, n - 2,
                                          0, n - 1, 1, n - 3, 1, n - 2, 1, n - 1};
        // clang-format on

        std::int32_t i = 4;
        std::int32_t j = 0;
        do {
            if (i == n && j == 0) {
                place(corner1);
            }
            if (i == n - 2 && j == 0 && n % 4 != 0) {
                place(corner2);
            }
            if (i == n - 2 && j == 0 && n % 8 == 4) {
                place(corner3);
            }
            if (i == n + 4 && j == 2 && n % 8 == 0) {
                place(corner4);
            }
            do { // upward to the right
                if (i < n && j >= 0 && at(i, j) == unfilled) {
                    standard(i, j);
                }
                i -= 2;
                j += 2;
            } while (i >= 0 && j < n);
            i += 1;
            j += 3;
            do { // downward to the left
                if (i >= 0 && j < n && at(i, j) == unfilled) {
                    standard(i, j);
                }
                i += 2;
                j -= 2;
            } while (i < n && j >= 0);
            i += 3;
            j += 1;
        } while (i < n || j < n);

        // Sizes whose mapping matrix the shapes leave a 2 x 2 short get a fixed corner.
        if (at(n - 1, n - 1) == unfilled) {
            at(n - 1, n - 1) = dark;
            at(n - 2, n - 2) = dark;
            at(n - 1, n - 2) = light;
            at(n - 2, n - 1) = light;
        }
    }

    std::int32_t modules[N * N]{};
    std::int32_t symbolLine[n]{};
    std::int32_t codeword = 0;
};

} // namespace svx
