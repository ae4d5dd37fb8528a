// SPDX-License-Identifier: Apache-2.0
// The platform's loader behind one seam: open a library by path, look up a symbol, close it.
#pragma once

#include "host/UniqueHandle.h"

#include <string>

namespace svx::host {

// Owns one loaded library; closes it when destroyed. Move-only. Each platform supplies the
// constructor, symbol and the release of the handle in its own source file
// (DynamicLibraryPosix.cpp, DynamicLibraryWindows.cpp).
class DynamicLibrary {
public:
    // Throws HostError naming the path and the loader's own reason when the file is absent or
    // cannot be loaded.
    explicit DynamicLibrary(const std::string& path);

    // The address of an exported symbol, or null when the library does not export it.
    void* symbol(const char* name) const;

private:
    // The platform loader's handle of the library.
    struct Loaded {
        void* handle = nullptr;
        bool held() const noexcept { return handle != nullptr; }
        void release() const noexcept;
    };

    UniqueHandle<Loaded> loaded_;
};

} // namespace svx::host
