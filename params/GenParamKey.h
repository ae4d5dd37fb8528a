// A parameter name to look for in host records, ready for a quick comparison.
#pragma once

#include "params/GenParamRecord.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace svx {

// A record's name is the bytes of its name field before the first zero, at most 255 of them.
// The key's first sixteen bytes, its terminating zero among them when it is shorter, are kept
// as words of the processor's width in memory order, with masks: a record is matched or turned
// away by comparing its field's first sixteen bytes a word at a time, which hold every name a
// generation reads, and only the rest of a longer name is compared by bytes. Most records
// differ from a key in their first word, so on a 32-bit processor that comparison is one of
// four 32-bit words rather than two 64-bit ones built of pairs.
class GenParamKey {
public:
    // The bytes at the start of a name field that a key compares as words.
    static constexpr std::size_t wordsBytes = 16;

    // The key of the empty name.
    constexpr GenParamKey() noexcept : GenParamKey(std::string_view{}) {}
    // name holds no zero byte; one longer than 255 bytes matches no record.
    constexpr explicit GenParamKey(std::string_view name) noexcept
        : name_(name), words(wordsOf(name)) {}

    std::string_view name() const noexcept { return name_; }

    // Inline, so that a search of the records is a loop of word comparisons.
    bool matches(const GenParamRecord& record) const noexcept {
        std::array<Bits, wordCount> field;
        std::memcpy(field.data(), record.name, wordsBytes);
        for (std::size_t k = 0; k < wordCount; ++k) {
            if ((field[k] & words[k].mask) != words[k].bytes) {
                return false;
            }
        }
        return name_.size() < wordsBytes || restMatches(record);
    }

private:
    using Bits = std::conditional_t<(sizeof(std::uintptr_t) >= 8), std::uint64_t, std::uint32_t>;
    static constexpr std::size_t wordCount = wordsBytes / sizeof(Bits);

    // A word of the name's bytes and the mask of those it holds (none past the zero).
    struct Word {
        Bits bytes = 0;
        Bits mask = 0;
    };

    static constexpr std::array<Word, wordCount> wordsOf(std::string_view name) noexcept {
        std::array<Word, wordCount> words{};
        const std::size_t head = name.size() < wordsBytes ? name.size() + 1 : wordsBytes;
        for (std::size_t k = 0; k < head; ++k) {
            const std::size_t inWord = k % sizeof(Bits);
            const std::size_t shift = std::endian::native == std::endian::little
                                          ? 8 * inWord
                                          : 8 * (sizeof(Bits) - 1 - inWord);
            const auto byte = k < name.size() ? static_cast<unsigned char>(name[k]) : 0u;
            Word& word = words[k / sizeof(Bits)];
            word.bytes |= Bits{byte} << shift;
            word.mask |= Bits{0xFF} << shift;
        }
        if (name.size() > genParamMaxNameLength) {
            words[0] = {1, 0}; // no masked word equals it
        }
        return words;
    }

    // For a record whose first sixteen bytes match: the name's other bytes and its end.
    bool restMatches(const GenParamRecord& record) const noexcept;

    std::string_view name_;
    std::array<Word, wordCount> words;
};

} // namespace svx
