// SPDX-License-Identifier: Apache-2.0
// A fixed set of parameter names, each with a slot number, that classifies a record by its name.
#pragma once

#include "params/GenParamKey.h"
#include "params/GenParamRecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace svx {

// The names a dialect reader may look up: a record is placed by one search of a small hash
// table rather than compared with each name in turn, and a hit is confirmed by the name's
// GenParamKey. Holds its names' bytes, so a set stays where it was built (no copies).
class GenParamNameSet {
public:
    static constexpr std::size_t capacity = 24;

    constexpr GenParamNameSet() noexcept { buckets.fill(empty); }
    GenParamNameSet(const GenParamNameSet&) = delete;
    GenParamNameSet& operator=(const GenParamNameSet&) = delete;

    // The slot of name, 0 to capacity - 1, added if new; the same slot for the same name
    // again. -1 (nothing added) when the name is longer than 255 bytes, holds a zero byte or
    // the set is full.
    int add(std::string_view name) noexcept;

    // The slot of the record's name, or -1 when the set does not hold it. Inline: a dialect
    // reader places each of the host's records with it.
    int slotOf(const GenParamRecord& record) const noexcept {
        for (std::size_t at = bucketOf(record);; at = (at + 1) % bucketCount) {
            const std::int8_t slot = buckets[at];
            if (slot == empty || keys[static_cast<std::size_t>(slot)].matches(record)) {
                return slot;
            }
        }
    }

    std::size_t size() const noexcept { return count; }

private:
    static constexpr std::size_t bucketBits = 6;
    static constexpr std::size_t bucketCount = std::size_t{1} << bucketBits;
    static_assert(2 * capacity <= bucketCount, "probes stay short at half load or less");
    static constexpr std::int8_t empty = -1;

    // The bucket is taken from the field's first word up to the name's zero, so that what a
    // host leaves after the zero changes nothing; names that share their first word (of four
    // or eight bytes) share a bucket's probe sequence, and the key tells them apart.
    static std::size_t bucketOf(const GenParamRecord& record) noexcept {
        // As wide as the processor's registers.
        using Word = std::uintptr_t;
        constexpr Word ones = static_cast<Word>(0x0101010101010101ull);
        constexpr Word tops = static_cast<Word>(0x8080808080808080ull);
        // Odd, with its bits spread: the golden-ratio constant of the word's width.
        constexpr Word multiplier = sizeof(Word) == 8 ? static_cast<Word>(0x9E3779B97F4A7C15ull)
                                                      : static_cast<Word>(0x9E3779B1u);
        Word word;
        std::memcpy(&word, record.name, sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            // In (w - 1...1) & ~w the lowest top bit set is that of the first zero byte (higher
            // ones may be false); z ^ (z - 1) keeps the bits up to it, and all of them if none.
            const Word zeros = (word - ones) & ~word & tops;
            word &= zeros ^ (zeros - 1);
        } else {
            const auto* bytes = reinterpret_cast<const unsigned char*>(record.name);
            unsigned char kept[sizeof word] = {};
            std::copy(bytes, std::find(bytes, bytes + sizeof word, 0), kept);
            std::memcpy(&word, kept, sizeof word);
        }
        return static_cast<std::size_t>((word * multiplier) >>
                                        (sizeof(Word) * CHAR_BIT - bucketBits));
    }

    std::array<std::int8_t, bucketCount> buckets{};
    std::array<std::array<char, genParamMaxNameLength>, capacity> names{};
    std::array<GenParamKey, capacity> keys{};
    std::size_t count = 0;
};

} // namespace svx
