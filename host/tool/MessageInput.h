// The message bytes of svxhost: from text, a file, hexadecimal digits, or escaped lines.
#pragma once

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

// The whole file, or standard input for "-". Throws ToolError (input status).
Bytes readInputFile(const std::string& path);

// A line of a batch: "\\" is a backslash, "\xHH" the byte HH (two hexadecimal digits), and
// every other byte stands for itself. Nothing when a backslash starts anything else.
std::optional<Bytes> unescapeLine(std::string_view line);

} // namespace svx::host
