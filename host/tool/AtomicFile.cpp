// Temporary-then-link output files.
#include "host/tool/AtomicFile.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace svx::host {

namespace {

std::atomic<unsigned> temporaryCount{0};

[[noreturn]] void fail(const std::filesystem::path& target, const std::string& reason) {
    throw ToolError(exitStatus::outputFailed, "cannot write " + target.string() + ": " + reason);
}

// Hidden, in the target's folder so that renaming never crosses file systems, and unique
// across processes and threads.
std::filesystem::path hiddenName(const std::filesystem::path& target) {
    return target.parent_path() /
           ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
            std::to_string(temporaryCount.fetch_add(1)));
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.filename().empty()) {
        fail(target_, "not a file name");
    }
    // No look-up of the target here: in a folder that many threads fill, looking up a missing
    // name waits for every link in progress. A folder in the target's place fails the commit.
#ifdef O_TMPFILE
    const std::filesystem::path folder =
        target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
        stream_ = ::fdopen(fd, "w+b");
        if (stream_ == nullptr) {
            ::close(fd);
            fail(target_, std::strerror(errno));
        }
        unnamed_ = true;
        temporary_ = "/proc/self/fd/" + std::to_string(fd);
        return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        fail(target_, std::strerror(errno));
    }
#endif
    openNamed();
}

void AtomicFile::openNamed() {
    temporary_ = hiddenName(target_);
    stream_ = std::fopen(temporary_.c_str(), "wbx");
    if (stream_ == nullptr) {
        const int savedErrno = errno;
        temporary_.clear();
        fail(target_, std::strerror(savedErrno));
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::close() {
    if (closed_) {
        return;
    }
    bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    int savedErrno = errno;
    if (!unnamed_) {
        // A named temporary is closed here; an unnamed one stays open, since closing it would
        // drop its content.
        written = std::fclose(stream_) == 0 && written;
        savedErrno = written ? 0 : errno;
        stream_ = nullptr;
    }
    closed_ = true;
    if (!written) {
        discard();
        fail(target_, std::strerror(savedErrno != 0 ? savedErrno : EIO));
    }
}

void AtomicFile::linkUnnamed() {
    if (::linkat(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return;
    }
    if (errno != EEXIST) {
        fail(target_, std::strerror(errno));
    }
    // A link never replaces a file: link under a hidden name, then rename that over the target.
    const std::filesystem::path hidden = hiddenName(target_);
    if (::linkat(AT_FDCWD, temporary_.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        fail(target_, std::strerror(errno));
    }
    std::error_code error;
    std::filesystem::rename(hidden, target_, error);
    if (error) {
        std::filesystem::remove(hidden, error);
        fail(target_, error.message());
    }
}

void AtomicFile::commit() {
    close();
    if (unnamed_) {
        linkUnnamed();
        std::fclose(stream_);
        stream_ = nullptr;
        temporary_.clear();
        return;
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        discard();
        fail(target_, error.message());
    }
    temporary_.clear();
}

void AtomicFile::discard() noexcept {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!unnamed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
    temporary_.clear();
}

} // namespace svx::host
