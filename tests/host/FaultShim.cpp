// SPDX-License-Identifier: Apache-2.0
// A library preloaded into svxhost by the tests to make system calls fail as real systems do.
// Steered by environment variables read on every call:
//   SVX_SHIM_NO_TMPFILE  open() with O_TMPFILE fails with EOPNOTSUPP, as on a file system
//                        without unnamed temporaries
//   SVX_SHIM_THREADS=N   pthread_create succeeds N times, then fails with EAGAIN
//   SVX_SHIM_DISK_FULL   write() to a regular file (not 0, 1 or 2) fails with ENOSPC
//   SVX_SHIM_FULL_AFTER=N  the same after N such writes have succeeded, as a disk that fills
//   SVX_SHIM_CREATE_ERRNO=N  open() that would create a file (O_CREAT or O_TMPFILE) fails with
//                        errno N, as a read-only file system (30) or a vanished folder (2) does,
//                        once SVX_SHIM_CREATES_OK such opens (default 0) have succeeded
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

std::atomic<long> threadsStarted{0};
std::atomic<long> regularWrites{0};
std::atomic<long> creates{0};

long number(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atol(value) : -1;
}

int openWith(const char* name, const char* path, int flags, va_list arguments) {
    const mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(arguments, int))
                            : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && set("SVX_SHIM_NO_TMPFILE")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const long createErrno = number("SVX_SHIM_CREATE_ERRNO");
    if (createErrno > 0 && ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) &&
        creates.fetch_add(1) >= std::max(0L, number("SVX_SHIM_CREATES_OK"))) {
        errno = static_cast<int>(createErrno);
        return -1;
    }
    using Open = int (*)(const char*, int, ...);
    static const Open real = next<Open>(name);
    return real(path, flags, mode);
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openWith("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openWith("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
    const char* limit = std::getenv("SVX_SHIM_THREADS");
    if (limit != nullptr && *limit != '\0' && threadsStarted.load() >= std::atol(limit)) {
        return EAGAIN;
    }
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create real = next<Create>("pthread_create");
    const int result = real(thread, attributes, start, argument);
    threadsStarted += result == 0;
    return result;
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    struct stat status;
    const long fullAfter = number("SVX_SHIM_FULL_AFTER");
    if (fd > 2 && (set("SVX_SHIM_DISK_FULL") || fullAfter >= 0) && ::fstat(fd, &status) == 0 &&
        S_ISREG(status.st_mode) && (fullAfter < 0 || regularWrites.fetch_add(1) >= fullAfter)) {
        errno = ENOSPC;
        return -1;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = next<Write>("write");
    return real(fd, data, size);
}
