// SPDX-License-Identifier: Apache-2.0
// Numbers as svxhost reads them from the command line: one grammar for every option.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace svx::host {

// Decimal digits with at most one decimal point and a digit on at least one side of it: "300",
// "0.25", ".5", "2.". Nothing for anything else: a sign, a space, an exponent, hexadecimal,
// "inf", an empty text.
std::optional<double> parseDecimal(std::string_view text);

// Decimal digits only, at most max. Nothing for anything else, or a larger value.
std::optional<std::uint64_t> parseWhole(std::string_view text, std::uint64_t max);

} // namespace svx::host
