// An output file that appears under its name only when it is complete.
#pragma once

#include <cstdio>
#include <filesystem>

namespace svx::host {

// Writes go to a temporary file beside the target; commit() renames it over the target. If the
// object is destroyed without a successful commit, the temporary is removed, so no
// half-written file is ever left behind. Throws ToolError (output status) when the temporary
// cannot be created or the file cannot be completed.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::FILE* stream() const noexcept { return stream_; }
    const std::filesystem::path& target() const noexcept { return target_; }
    // Where the content is until commit(), e.g. to read it back after close().
    const std::filesystem::path& temporary() const noexcept { return temporary_; }

    // Completes the content: flushes and closes the stream.
    void close();
    // Closes if still open, then gives the file its name.
    void commit();

private:
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* stream_ = nullptr;
};

} // namespace svx::host
