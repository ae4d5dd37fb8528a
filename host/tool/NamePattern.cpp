// SPDX-License-Identifier: Apache-2.0
// Expanding batch output names.
#include "host/tool/NamePattern.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace svx::host {

namespace {

// Parses a batch name pattern once into a prefix, a suffix and the number's width and padding, so
// that expand only joins them around the digits. The constructor checks the syntax and then the
// longest name the pattern can give, and each refusal throws through refuse. An object that exists
// therefore holds one number, and expand needs no checks of its own.
[[noreturn]] void refuse(const std::string& pattern, const char* why) {
    throw ToolError(exitStatus::usage, "--name '" + printableName(pattern) + "': " + why);
}

} // namespace

NamePattern::NamePattern(const std::string& pattern) {
    bool seen = false;
    // Literal text goes to whatever this points at: the prefix until the number is found, the
    // suffix after it.
    std::string* part = &prefix_;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            *part += pattern[at];
            continue;
        }
        if (at + 1 < pattern.size() && pattern[at + 1] == '%') {
            *part += '%';
            ++at;
            continue;
        }
        if (seen) {
            refuse(pattern, "holds more than one number (%d)");
        }
        std::size_t next = at + 1;
        // The zero flag is also added to next as 0 or 1 to step over it, so "%05d" gives zeros_
        // true and width_ 5, and "%d" leaves width_ at 0.
        zeros_ = next < pattern.size() && pattern[next] == '0';
        next += zeros_;
        while (next < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[next]))) {
            width_ = width_ * 10 + static_cast<std::size_t>(pattern[next++] - '0');
            // Checked after each digit, so a long run of digits is refused before width_ can
            // overflow.
            if (width_ > 20) {
                refuse(pattern, "width above 20");
            }
        }
        if (next >= pattern.size() || pattern[next] != 'd') {
            refuse(pattern, "% starts neither %d, %0Nd, %Nd nor %%");
        }
        seen = true;
        part = &suffix_;
        // This is the position of the 'd'; the loop's own increment then moves past it.
        at = next;
    }
    if (!seen) {
        refuse(pattern, "needs one number (%d), or every image would get the same name");
    }
    // The longest expansion: a 64-bit number has at most 20 digits.
    if (!isPlainFileName(prefix_ + std::string(std::max<std::size_t>(width_, 20), '0') + suffix_)) {
        refuse(pattern, "must be a plain file name of at most 255 bytes, without folders or "
                        "control characters");
    }
}

std::string NamePattern::expand(std::size_t number) const {
    std::string digits = std::to_string(number);
    // The width is a minimum: with "%05d" 42 becomes 00042, while 1234567 keeps all its digits.
    if (digits.size() < width_) {
        digits.insert(0, width_ - digits.size(), zeros_ ? '0' : ' ');
    }
    return prefix_ + digits + suffix_;
}

bool isPlainFileName(const std::string& name) {
    constexpr std::size_t longestName = 255;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would
    // otherwise be negative and count as control characters.
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return !name.empty() && name.size() <= longestName && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos &&
           std::none_of(name.begin(), name.end(), control);
}

std::string printableName(const std::string& name) {
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace svx::host
