// SPDX-License-Identifier: Apache-2.0
// The argument parser's complaints, reworded for svxhost's users.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
} // namespace CLI

namespace svx::host {

// The lines to print for a failed parse, each to be prefixed with "svxhost: ": what is wrong,
// with the closest command or option when a name was mistyped, then where help is.
std::vector<std::string> describeUsageError(const CLI::ParseError& error, const CLI::App& app,
                                            const std::vector<std::string>& arguments);

// The candidate closest to word by edit distance, when it is close enough to be a likely typo.
std::string closestName(const std::string& word, const std::vector<std::string>& candidates);

} // namespace svx::host
