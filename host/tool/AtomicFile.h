// An output file that appears under its name only when it is complete.
#pragma once

#include <cstdio>
#include <filesystem>

namespace svx::host {

// Writes go to a temporary in the target's folder; commit() gives it the target's name. Where
// the system has unnamed temporaries (Linux O_TMPFILE) the content has no name at all until
// commit() links it in, which also keeps a folder's directory lock short when many threads
// write into it; elsewhere it is a hidden file that commit() renames. Without a successful
// commit the temporary is removed, so no half-written file is ever left behind. Throws
// ToolError (output status) when the temporary cannot be created or completed.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::FILE* stream() const noexcept { return stream_; }
    const std::filesystem::path& target() const noexcept { return target_; }

    // Completes the content: flushes it and checks that every write succeeded. Afterwards
    // contentPath() names the content for reading back.
    void close();
    const std::filesystem::path& contentPath() const noexcept { return temporary_; }

    // Closes if still open, then gives the content the target's name, replacing any file
    // there.
    void commit();

private:
    void openNamed();
    void linkUnnamed();
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_; // a hidden name, or /proc/self/fd/N when unnamed
    std::FILE* stream_ = nullptr;
    bool unnamed_ = false;
    bool closed_ = false;
};

} // namespace svx::host
