// One message byte of a triplet scheme (C40, Text, X12) and the values it costs.
#pragma once

#include <array>
#include <cstdint>

namespace svx {

// The values live inline: a byte never costs more than four (upper shift, shift, value), so a
// message's records fill one array reserved once, with no allocation per byte.
struct CharValues {
    static constexpr std::size_t maxValues = 4;

    std::uint8_t byte = 0;
    std::uint8_t count = 0; // 1-4 values in use
    std::array<std::uint8_t, maxValues> values{};
};

} // namespace svx
