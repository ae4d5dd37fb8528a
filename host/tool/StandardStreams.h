// SPDX-License-Identifier: Apache-2.0
// Standard input, output and error as svxhost relies on them.
#pragma once

#include <string>
#include <string_view>

namespace svx::host {

// Run first in main. A descriptor 0, 1 or 2 that is closed is held open on /dev/null, so that no
// file opened later takes its number, and is remembered as closed. SIGPIPE is ignored: a reader
// that closes our pipe early shows up as a failed write (EPIPE), not as a killed process.
void prepareStandardStreams();

// Whether descriptor 0, 1 or 2 was closed when the process started.
bool standardStreamClosed(int fd) noexcept;

// Throws ToolError (output status): "cannot write NAME: reason", or quietly for EPIPE.
[[noreturn]] void failedWrite(const std::string& name, int error);

// Writes text to standard output at once; throws as failedWrite on failure.
void writeStandardOutput(std::string_view text);

} // namespace svx::host
