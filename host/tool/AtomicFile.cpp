// Temporary-then-rename output files.
#include "host/tool/AtomicFile.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <unistd.h>

namespace svx::host {

namespace {

std::atomic<unsigned> temporaryCount{0};

[[noreturn]] void fail(const std::filesystem::path& target, const std::string& reason) {
    throw ToolError(exitStatus::outputFailed, "cannot write " + target.string() + ": " + reason);
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.filename().empty()) {
        fail(target_, "not a file name");
    }
    std::error_code error;
    if (std::filesystem::is_directory(target_, error)) {
        fail(target_, "is a folder");
    }
    // Same folder as the target, so the rename never crosses file systems; hidden, and unique
    // across processes and threads.
    const std::string name = "." + target_.filename().string() + ".tmp-" +
                             std::to_string(::getpid()) + "-" +
                             std::to_string(temporaryCount.fetch_add(1));
    temporary_ = target_.parent_path() / name;
    stream_ = std::fopen(temporary_.c_str(), "wbx");
    if (stream_ == nullptr) {
        fail(target_, std::strerror(errno));
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::close() {
    if (stream_ == nullptr) {
        return;
    }
    const bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    const int savedErrno = errno;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed) {
        discard();
        fail(target_, std::strerror(written ? errno : savedErrno));
    }
}

void AtomicFile::commit() {
    close();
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
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

} // namespace svx::host
