// SPDX-License-Identifier: Apache-2.0
// The exit statuses of svxhost, one per kind of failure and one per plug-in return code.
#pragma once

#include <cstdint>
#include <string>

namespace svx::host::exitStatus {

inline constexpr int success = 0;
inline constexpr int unexpected = 1;    // a fault of the tool itself
inline constexpr int usage = 2;         // bad command line, as CLI11 reports it
inline constexpr int pluginLoad = 3;    // the plug-in cannot be loaded or set up
inline constexpr int outputFailed = 4;  // an output file or folder cannot be written
inline constexpr int inputFailed = 5;   // an input file cannot be read
inline constexpr int verifyFailed = 6;  // a reader did not read back the message
inline constexpr int noReader = 7;      // verification asked for, but no reader was built in
inline constexpr int batchFailures = 8; // some messages of a batch failed
inline constexpr int codeBase = 10;     // plus a plug-in return code of 1 to 29
inline constexpr int unknownCode = 40;  // a return code the interface does not define

// The status for a failing plug-in return code.
int forReturnCode(std::int32_t code);

// The table of statuses for --help and docs/svxhost.md, one per line.
std::string describeAll();

} // namespace svx::host::exitStatus
