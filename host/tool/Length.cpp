// SPDX-License-Identifier: Apache-2.0
// Parsing and converting command-line lengths.
#include "host/tool/Length.h"

#include "host/tool/NumberText.h"

#include <cmath>
#include <cstdio>

namespace svx::host {

namespace {

// Splits a length into a number and a unit, then converts it with inches as the common step.
// parseLength strips a known suffix and leaves the digits to parseDecimal, while toPixels goes
// through toInches for mm and in. A bare number gets its meaning from the conversion called:
// toInches takes it as inches, toPixels as pixels.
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
        // The strict size comparison leaves at least one character for the number, so "mm" alone
        // keeps its letters and parseDecimal refuses it.
        if (text.size() > suffix.text.size() && text.ends_with(suffix.text)) {
            length.unit = suffix.unit;
            text.remove_suffix(suffix.text.size());
            break;
        }
    }
    const std::optional<double> value = parseDecimal(text);
    if (!value) {
        return std::nullopt;
    }
    length.value = *value;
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
    // Adding 0.5 before floor rounds a half up: 0.25mm at 300 dpi is about 2.95 pixels and becomes
    // 3.
    return std::floor(toInches(length, dotsPerInch) * dotsPerInch + 0.5);
}

std::string millimetres(double pixels, double dotsPerInch) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f mm", pixels / dotsPerInch * millimetresPerInch);
    return text;
}

} // namespace svx::host
