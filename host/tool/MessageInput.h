// SPDX-License-Identifier: Apache-2.0
// The message bytes of svxhost: from text, a file, hexadecimal digits, or escaped lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svx::host {

using Bytes = std::vector<std::uint8_t>;

// Pairs of hexadecimal digits; spaces and colons between pairs are ignored. Nothing when a
// digit is not hexadecimal or a pair is incomplete.
std::optional<Bytes> parseHex(std::string_view text);

// More bytes than any symbol holds (3,116 digits in the largest), with room to spare: reading
// stops here, so a message from an endless source costs no more memory than this.
inline constexpr std::size_t longestReadMessage = 64 * 1024;

// The whole file, or standard input for "-", when it holds at most limit bytes; nothing as soon
// as it is found to hold more, without reading the rest. Throws ToolError (input status).
std::optional<Bytes> readInputFile(const std::string& path, std::size_t limit = longestReadMessage);

// A line of a batch: "\\" is a backslash, "\xHH" the byte HH (two hexadecimal digits), and
// every other byte stands for itself. Nothing when a backslash starts anything else.
std::optional<Bytes> unescapeLine(std::string_view line);

} // namespace svx::host
