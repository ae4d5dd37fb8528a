// SPDX-License-Identifier: Apache-2.0
// Classifying output paths: files, links, descriptors, devices and FIFOs.
#include "host/tool/OutputTarget.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/StandardStreams.h"
#include "host/tool/ToolError.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace svx::host {

namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int maxLinks = 40;

// When reason is given it replaces the system's text, and error is not used.
[[noreturn]] void fail(const std::string& name, int error, const char* reason = nullptr) {
    throw ToolError(exitStatus::outputFailed,
                    "cannot write " + name + ": " + (reason ? reason : std::strerror(error)));
}

// The whole text must be a number, so "1x" and "" give nothing. "-1" does parse, and onDescriptor
// then refuses it as a bad descriptor.
std::optional<int> number(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// The descriptor a path stands for, for the paths that name one of ours rather than a file.
std::optional<int> descriptorOf(const std::filesystem::path& path) {
    // Normalising is purely textual: "/dev/./stdout" matches, and no link is followed.
    const std::string text = path.lexically_normal().string();
    if (text == "/dev/stdout") {
        return 1;
    }
    if (text == "/dev/stderr") {
        return 2;
    }
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view prefix :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view("/proc/thread-self/fd/"), std::string_view(self)}) {
        if (text.starts_with(prefix)) {
            // A known prefix followed by something other than a number gives nothing, and the path
            // is then looked up like any other.
            return number(std::string_view(text).substr(prefix.size()));
        }
    }
    return std::nullopt;
}

OutputTarget onDescriptor(const std::string& name, int fd) {
    // F_GETFD fails on a descriptor that is not open, so a bad number is reported here and not at
    // the first write.
    if (standardStreamClosed(fd) || ::fcntl(fd, F_GETFD) == -1) {
        fail(name, EBADF);
    }
    OutputTarget target;
    target.kind = OutputTarget::Kind::stream;
    target.name = name;
    // owned stays unset, which marks the descriptor as borrowed.
    target.fd = fd;
    return target;
}

// Whether the kernel would refuse to follow this link for us (fs.protected_symlinks): it sits
// in a sticky world-writable folder, such as /tmp, and belongs to neither us nor the folder's
// owner, so another user may have planted it to make us overwrite a file of theirs choosing.
bool plantedLink(const std::filesystem::path& link, const struct stat& status) {
    const std::filesystem::path parent =
        link.parent_path().empty() ? std::filesystem::path(".") : link.parent_path();
    struct stat folder;
    if (::stat(parent.c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && status.st_uid != ::geteuid() && status.st_uid != folder.st_uid;
}

} // namespace

OutputTarget OutputTarget::resolve(const std::string& path) {
    if (path == "-") {
        return onDescriptor("standard output", 1);
    }
    std::filesystem::path at = path;
    for (int links = 0; links <= maxLinks; ++links) {
        if (const std::optional<int> fd = descriptorOf(at)) {
            return onDescriptor(path, *fd);
        }
        struct stat status;
        if (::lstat(at.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                fail(path, errno);
            }
            OutputTarget target;
            target.name = path;
            target.file = at;
            return target;
        }
        if (S_ISLNK(status.st_mode)) {
            if (plantedLink(at, status)) {
                fail(path, EACCES,
                     (at.string() + " is a symbolic link of another user in a sticky "
                                    "world-writable folder; it is not followed")
                         .c_str());
            }
            std::error_code error;
            const std::filesystem::path next = std::filesystem::read_symlink(at, error);
            if (error) {
                fail(path, error.value());
            }
            at = next.is_absolute() ? next : at.parent_path() / next;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            fail(path, EISDIR, "it is a folder");
        }
        OutputTarget target;
        target.name = path;
        if (S_ISREG(status.st_mode)) {
            target.file = at;
            return target;
        }
        target.kind = Kind::stream;
        target.owned = UniqueFd(::open(at.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (target.owned.get() < 0) {
            fail(path, errno);
        }
        target.fd = target.owned.get();
        return target;
    }
    fail(path, ELOOP);
}

} // namespace svx::host
