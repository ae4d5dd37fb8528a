// SPDX-License-Identifier: Apache-2.0
// An output file that appears under its name only when it is complete.
#pragma once

#include <filesystem>

namespace svx::host {

// Writes go to a temporary in the target's folder; commit() gives it the target's name. Where
// the system has unnamed temporaries (Linux O_TMPFILE) the content has no name at all until
// commit() links it in, which also keeps a folder's directory lock short when many threads
// write into it; elsewhere it is a hidden file that commit() renames, and that the destructor
// removes without a commit. So no half-written file is ever left behind. Throws ToolError
// (output status) naming the target and the system's reason when the temporary cannot be
// created or given its name.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Open for reading and writing, at offset 0 when created.
    int fd() const noexcept { return fd_; }
    const std::filesystem::path& target() const noexcept { return target_; }

    // Gives the content the target's name, replacing any file there, and closes it.
    void commit();

private:
    void openNamed();
    void linkUnnamed();
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_; // the hidden name; empty when unnamed or committed
    int fd_ = -1;
    bool unnamed_ = false;
};

} // namespace svx::host
