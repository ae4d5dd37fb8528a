// SPDX-License-Identifier: Apache-2.0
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
    void* const handle = ::dlopen(exact.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        throw HostError("plug-in not loadable: " + path +
                        (reason ? std::string(": ") + reason : ""));
    }
    loaded_ = UniqueHandle<Loaded>(Loaded{handle});
}

void* DynamicLibrary::symbol(const char* name) const {
    const Loaded& loaded = loaded_.get();
    return loaded.held() ? ::dlsym(loaded.handle, name) : nullptr;
}

void DynamicLibrary::Loaded::release() const noexcept {
    ::dlclose(handle);
}

} // namespace svx::host
