// SPDX-License-Identifier: Apache-2.0
// Turning command-line and file input into message bytes.
#include "host/tool/MessageInput.h"

#include "host/tool/InputFile.h"

namespace svx::host {

namespace {

// Decodes hexadecimal text, whole files and escaped lines into message bytes. parseHex and
// unescapeLine share hexValue, whose -1 marks a character that is no hexadecimal digit. Refused
// input gives an empty optional, while empty input gives an empty vector, so a caller has to tell
// the two apart.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Bytes> parseHex(std::string_view text) {
    Bytes bytes;
    std::size_t at = 0;
    while (at < text.size()) {
        // Separators are skipped only where a pair may start: "41:42" gives 0x41 0x42, but in "4
        // 1" the space is read as the low digit and refused.
        if (text[at] == ' ' || text[at] == ':') {
            ++at;
            continue;
        }
        if (at + 1 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[at]);
        const int low = hexValue(text[at + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        at += 2;
    }
    return bytes;
}

std::optional<Bytes> readInputFile(const std::string& path, std::size_t limit) {
    InputFile input(path);
    Bytes bytes;
    std::uint8_t buffer[65536];
    while (const std::size_t got = input.read(buffer, sizeof buffer)) {
        // The size of bytes stays at or below limit, so this subtraction cannot wrap, as adding
        // got to the size might. Exactly limit bytes still pass.
        if (got > limit - bytes.size()) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::optional<Bytes> unescapeLine(std::string_view line) {
    Bytes bytes;
    bytes.reserve(line.size());
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != '\\') {
            bytes.push_back(static_cast<std::uint8_t>(line[at]));
            continue;
        }
        if (at + 1 < line.size() && line[at + 1] == '\\') {
            bytes.push_back('\\');
            ++at;
            continue;
        }
        // The bound makes sure both digits lie within the line before they are read; "\x41" gives
        // 4 * 16 + 1 = 65.
        if (at + 3 < line.size() && line[at + 1] == 'x' && hexValue(line[at + 2]) >= 0 &&
            hexValue(line[at + 3]) >= 0) {
            bytes.push_back(
                static_cast<std::uint8_t>(hexValue(line[at + 2]) * 16 + hexValue(line[at + 3])));
            at += 3;
            continue;
        }
        return std::nullopt;
    }
    return bytes;
}

} // namespace svx::host
