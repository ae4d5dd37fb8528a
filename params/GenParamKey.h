// A parameter name to look for in host records, ready for a quick comparison.
#pragma once

#include "params/GenParamRecord.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace svx {

// A record's name is the bytes of its name field before the first zero, at most 255 of them.
// The key's first eight bytes, its terminating zero among them when it is shorter, are kept
// as a word in memory order with a mask: most records are turned away by one comparison of
// their field's first eight bytes, and only the rest of a longer name is compared by bytes.
class GenParamKey {
public:
    // name holds no zero byte; one longer than 255 bytes matches no record.
    constexpr explicit GenParamKey(std::string_view name) noexcept : name_(name) {
        const std::size_t head = name.size() < 8 ? name.size() + 1 : 8;
        for (std::size_t k = 0; k < head; ++k) {
            const std::size_t shift =
                std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k;
            const auto byte = k < name.size() ? static_cast<unsigned char>(name[k]) : 0u;
            first |= std::uint64_t{byte} << shift;
            mask |= std::uint64_t{0xFF} << shift;
        }
        if (name.size() > genParamMaxNameLength) {
            first = 1; // no masked word equals it
            mask = 0;
        }
    }

    std::string_view name() const noexcept { return name_; }

    // Inline, so that a search of the records is a loop of word comparisons.
    bool matches(const GenParamRecord& record) const noexcept {
        std::uint64_t field = 0;
        std::memcpy(&field, record.name, sizeof field);
        return (field & mask) == first && (name_.size() < sizeof field || restMatches(record));
    }

private:
    // For a record whose first eight bytes match: the name's other bytes and its end.
    bool restMatches(const GenParamRecord& record) const noexcept;

    std::string_view name_;
    std::uint64_t first = 0;
    std::uint64_t mask = 0;
};

} // namespace svx
