// SPDX-License-Identifier: Apache-2.0
// Output file names of a batch: a pattern with one number in it, e.g. "label-%05d.png".
#pragma once

#include <cstddef>
#include <string>

namespace svx::host {

class NamePattern {
public:
    // The pattern holds exactly one %d, optionally with a zero flag and a width (%05d); %% is a
    // percent sign. Throws ToolError (usage) otherwise, or when an expansion would not be a
    // plain file name (isPlainFileName) for every number.
    explicit NamePattern(const std::string& pattern);

    std::string expand(std::size_t number) const;

private:
    std::string prefix_;
    std::string suffix_;
    std::size_t width_ = 0;
    bool zeros_ = false;
};

// A file name that stays inside the output folder and shows as itself: not empty, not "." or
// "..", at most 255 bytes, and without a slash, a backslash or a control character (a zero
// byte, a tab, a line break).
bool isPlainFileName(const std::string& name);

// The name with control characters written as \xHH, for a message on one line.
std::string printableName(const std::string& name);

} // namespace svx::host
