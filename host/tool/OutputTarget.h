// SPDX-License-Identifier: Apache-2.0
// What an output path names, and so how an image is written to it.
#pragma once

#include "host/tool/UniqueFd.h"

#include <filesystem>
#include <string>

namespace svx::host {

// A regular file, or a name not yet taken, is replaced atomically (AtomicFile); symbolic links
// are followed to the file they name, so the link stays a link, except where the kernel would
// not follow one: in a sticky world-writable folder, a link owned by neither the caller nor the
// folder's owner is refused. Anything else is written
// straight into and never replaced: "-" (standard output), a descriptor's own path
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N), a FIFO, a character device, a socket.
struct OutputTarget {
    enum class Kind { file, stream };

    Kind kind = Kind::file;
    std::string name;           // for messages: the path as given, or "standard output"
    std::filesystem::path file; // Kind::file: the path to replace, links followed
    int fd = -1;                // Kind::stream: the descriptor to write into
    UniqueFd owned;             // Kind::stream: fd, when it was opened here

    // Whether the image goes to descriptor 1, so that nothing else may be written there.
    bool isStandardOutput() const noexcept { return kind == Kind::stream && fd == 1; }

    // Throws ToolError (output status) naming the path and the reason when it cannot be
    // written: a folder, a loop of links, a link planted by another user, an unopenable device.
    static OutputTarget resolve(const std::string& path);
};

} // namespace svx::host
