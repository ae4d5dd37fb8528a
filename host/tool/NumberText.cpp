// SPDX-License-Identifier: Apache-2.0
// Parsing command-line numbers strictly.
#include "host/tool/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace svx::host {

namespace {

// Checks number text against a strict grammar first and converts it with std::from_chars
// afterwards, because from_chars alone would take forms such as "-1" or "inf" for a double. Both
// parsers also require the conversion to use up the whole text, and return nothing on failure or
// overflow.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> parseDecimal(std::string_view text) {
    const std::size_t points = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
    // The separate test for a digit is what refuses "." and an empty text, which the other two
    // conditions let through.
    const bool wellFormed =
        points <= 1 && std::any_of(text.begin(), text.end(), isDigit) &&
        std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '.'; });
    if (!wellFormed) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> parseWhole(std::string_view text, std::uint64_t max) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number too large for 64 bits is reported through error, so the comparison with max sees
    // only values that were converted in full.
    if (error != std::errc() || stop != end || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace svx::host
