// A parameter name to look for in host records, ready for a quick comparison.
#pragma once

#include "params/GenParamRecord.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace svx {

// A record's name is the bytes of its name field before the first zero, at most 255 of them.
// The key's first sixteen bytes, its terminating zero among them when it is shorter, are kept
// as two words in memory order with masks: a record is matched or turned away by comparing
// its field's first sixteen bytes, which hold every name a generation reads, and only the rest
// of a longer name is compared by bytes.
class GenParamKey {
public:
    // name holds no zero byte; one longer than 255 bytes matches no record.
    constexpr explicit GenParamKey(std::string_view name) noexcept
        : name_(name), words(wordsOf(name)) {}

    std::string_view name() const noexcept { return name_; }

    // Inline, so that a search of the records is a loop of word comparisons.
    bool matches(const GenParamRecord& record) const noexcept {
        std::uint64_t field[2] = {};
        std::memcpy(field, record.name, sizeof field);
        return (field[0] & words[0].mask) == words[0].bytes &&
               (field[1] & words[1].mask) == words[1].bytes &&
               (name_.size() < wordsBytes || restMatches(record));
    }

private:
    static constexpr std::size_t wordsBytes = 2 * sizeof(std::uint64_t);

    // A word of the name's bytes and the mask of those it holds (none past the zero).
    struct Word {
        std::uint64_t bytes = 0;
        std::uint64_t mask = 0;
    };

    static constexpr std::array<Word, 2> wordsOf(std::string_view name) noexcept {
        std::array<Word, 2> words{};
        const std::size_t head = name.size() < wordsBytes ? name.size() + 1 : wordsBytes;
        for (std::size_t k = 0; k < head; ++k) {
            const std::size_t inWord = k % sizeof(std::uint64_t);
            const std::size_t shift =
                std::endian::native == std::endian::little ? 8 * inWord : 56 - 8 * inWord;
            const auto byte = k < name.size() ? static_cast<unsigned char>(name[k]) : 0u;
            Word& word = words[k / sizeof(std::uint64_t)];
            word.bytes |= std::uint64_t{byte} << shift;
            word.mask |= std::uint64_t{0xFF} << shift;
        }
        if (name.size() > genParamMaxNameLength) {
            words[0] = {1, 0}; // no masked word equals it
        }
        return words;
    }

    // For a record whose first sixteen bytes match: the name's other bytes and its end.
    bool restMatches(const GenParamRecord& record) const noexcept;

    std::string_view name_;
    std::array<Word, 2> words;
};

} // namespace svx
