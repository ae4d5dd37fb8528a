// SPDX-License-Identifier: Apache-2.0
// Lengths on the command line: a number with an optional unit, px, mm or in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svx::host {

struct Length {
    enum class Unit { bare, pixels, millimetres, inches };
    double value = 0.0; // finite and not negative
    Unit unit = Unit::bare;
};

// "4px", "0.25mm", "0.01in" or a bare "0.01", the number as parseDecimal reads it. Nothing for
// anything else: no number, another unit, a sign, an exponent.
std::optional<Length> parseLength(std::string_view text);

// The length in inches at this many dots per inch; a bare number is already inches.
double toInches(const Length& length, double dotsPerInch);

// The length in whole pixels at this resolution, rounded half up as the plug-in rounds; a bare
// number is already pixels.
double toPixels(const Length& length, double dotsPerInch);

// "0.34 mm": a pixel count as millimetres at this resolution.
std::string millimetres(double pixels, double dotsPerInch);

} // namespace svx::host
