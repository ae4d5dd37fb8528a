// The loader seam over dlopen, dlsym and dlclose.
#include "host/DynamicLibrary.h"
#include "host/HostError.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace svx::host {

DynamicLibrary::DynamicLibrary(const std::string& path) {
    // dlopen searches the library path for a bare name; a host loads exactly the file it names.
    const std::string exact = path.find('/') == std::string::npos ? "./" + path : path;
    struct stat info {};
    if (::stat(exact.c_str(), &info) != 0) {
        throw HostError("plug-in not found: " + path);
    }
    handle_ = ::dlopen(exact.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        throw HostError("plug-in not loadable: " + path +
                        (reason ? std::string(": ") + reason : ""));
    }
}

void* DynamicLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

void DynamicLibrary::close() noexcept {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

} // namespace svx::host
