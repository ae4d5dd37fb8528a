// SPDX-License-Identifier: Apache-2.0
// Temporary-then-link output files.
#include "host/tool/AtomicFile.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace svx::host {

namespace {

std::atomic<unsigned> temporaryCount{0};

[[noreturn]] void fail(const std::filesystem::path& target, int error) {
    throw ToolError(exitStatus::outputFailed,
                    "cannot write " + target.string() + ": " + std::strerror(error), error);
}

// Hidden, in the target's folder so that renaming never crosses file systems, and unique
// across processes and threads. Built by appending to the dot: prepending a literal to a
// temporary string draws a false -Wrestrict warning from g++ 12 at -O3.
std::filesystem::path hiddenName(const std::filesystem::path& target) {
    std::string name = ".";
    name += target.filename().string();
    name +=
        ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCount.fetch_add(1));
    return target.parent_path() / name;
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.filename().empty()) {
        fail(target_, EISDIR);
    }
    // No look-up of the target here: in a folder that many threads fill, looking up a missing
    // name waits for every link in progress. A folder in the target's place fails the commit.
#ifdef O_TMPFILE
    const std::filesystem::path folder =
        target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        unnamed_ = true;
        return;
    }
    // The file system or the kernel has no unnamed temporaries: fall back to a named one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        fail(target_, errno);
    }
#endif
    openNamed();
}

void AtomicFile::openNamed() {
    const std::filesystem::path hidden = hiddenName(target_);
    fd_ = ::open(hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        fail(target_, errno);
    }
    temporary_ = hidden;
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::linkUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return;
    }
    if (errno != EEXIST) {
        fail(target_, errno);
    }
    // A link never replaces a file: link under a hidden name, then rename that over the target.
    const std::filesystem::path hidden = hiddenName(target_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        fail(target_, errno);
    }
    if (std::rename(hidden.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(hidden.c_str());
        fail(target_, error);
    }
}

void AtomicFile::commit() {
    if (unnamed_) {
        linkUnnamed();
    } else if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(target_, errno);
    }
    temporary_.clear();
    ::close(fd_);
    fd_ = -1;
}

void AtomicFile::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace svx::host
