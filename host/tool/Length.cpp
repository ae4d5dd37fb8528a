// Parsing and converting command-line lengths.
#include "host/tool/Length.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace svx::host {

namespace {

// Parses a number with an optional unit into a Length and converts it to inches or pixels. A bare
// number keeps a unit of its own, because toInches takes it as inches and toPixels as pixels. The
// conversions expect a positive resolution.
constexpr double millimetresPerInch = 25.4;

struct Suffix {
    std::string_view text;
    Length::Unit unit;
};

constexpr Suffix suffixes[] = {
    {"px", Length::Unit::pixels},
    {"mm", Length::Unit::millimetres},
    {"in", Length::Unit::inches},
};

} // namespace

std::optional<Length> parseLength(std::string_view text) {
    Length length;
    for (const Suffix& suffix : suffixes) {
        // The text must be longer than the suffix, so "mm" alone keeps its letters and fails as a
        // number.
        if (text.size() > suffix.text.size() && text.ends_with(suffix.text)) {
            length.unit = suffix.unit;
            text.remove_suffix(suffix.text.size());
            break;
        }
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, length.value);
    // from_chars accepts "inf", "nan" and a minus sign, hence the range tests. stop != end refuses
    // leftovers, such as the space in "4 px".
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(length.value) ||
        length.value < 0.0) {
        return std::nullopt;
    }
    return length;
}

double toInches(const Length& length, double dotsPerInch) {
    switch (length.unit) {
    case Length::Unit::pixels:
        return length.value / dotsPerInch;
    case Length::Unit::millimetres:
        return length.value / millimetresPerInch;
    case Length::Unit::bare:
    case Length::Unit::inches:
        break;
    }
    return length.value;
}

double toPixels(const Length& length, double dotsPerInch) {
    if (length.unit == Length::Unit::bare || length.unit == Length::Unit::pixels) {
        return length.value;
    }
    // 0.25mm at 300 dpi is 2.95 pixels; adding 0.5 and taking the floor gives 3.
    return std::floor(toInches(length, dotsPerInch) * dotsPerInch + 0.5);
}

std::string millimetres(double pixels, double dotsPerInch) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f mm", pixels / dotsPerInch * millimetresPerInch);
    return text;
}

} // namespace svx::host
