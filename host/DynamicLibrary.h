// The platform's loader behind one seam: open a library by path, look up a symbol, close it.
#pragma once

#include <string>

namespace svx::host {

// Owns one loaded library; closes it when destroyed. Move-only. Each platform supplies the
// constructor, symbol and close in its own source file (DynamicLibraryPosix.cpp,
// DynamicLibraryWindows.cpp).
class DynamicLibrary {
public:
    // Throws HostError naming the path and the loader's own reason when the file is absent or
    // cannot be loaded.
    explicit DynamicLibrary(const std::string& path);
    ~DynamicLibrary() { close(); }

    DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(other.handle_) {
        other.handle_ = nullptr;
    }
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The address of an exported symbol, or null when the library does not export it.
    void* symbol(const char* name) const;

private:
    void close() noexcept;

    void* handle_ = nullptr;
};

} // namespace svx::host
