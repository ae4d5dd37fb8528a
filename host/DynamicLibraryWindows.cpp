// SPDX-License-Identifier: Apache-2.0
// The loader seam over LoadLibrary, GetProcAddress and FreeLibrary, for Windows hosts.
#include "host/DynamicLibrary.h"
#include "host/HostError.h"

#include <string>
#include <windows.h>

namespace svx::host {

namespace {

// The loader's reason for the last failure, as the system words it, without the line end.
std::string lastErrorText() {
    const DWORD error = ::GetLastError();
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length != 0 && text != nullptr ? std::string(text, length)
                                                        : "error " + std::to_string(error);
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
        reason.pop_back();
    }
    return reason;
}

} // namespace

DynamicLibrary::DynamicLibrary(const std::string& path) {
    // LoadLibrary searches the application's and the system's folders for a bare name; a host
    // loads exactly the file it names.
    const bool bare = path.find_first_of("/\\:") == std::string::npos;
    const std::string exact = bare ? ".\\" + path : path;
    const DWORD attributes = ::GetFileAttributesA(exact.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw HostError("plug-in not found: " + path);
    }
    // A file that is not a loadable DLL must fail with a code, not with a message box.
    DWORD previousMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    HMODULE module = ::LoadLibraryA(exact.c_str());
    const std::string reason = module == nullptr ? lastErrorText() : std::string();
    ::SetThreadErrorMode(previousMode, nullptr);
    if (module == nullptr) {
        throw HostError("plug-in not loadable: " + path + ": " + reason);
    }
    loaded_ = UniqueHandle<Loaded>(Loaded{module});
}

void* DynamicLibrary::symbol(const char* name) const {
    const Loaded& loaded = loaded_.get();
    if (!loaded.held()) {
        return nullptr;
    }
    // The caller turns the address back into the entry's own function type.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(loaded.handle), name));
}

void DynamicLibrary::Loaded::release() const noexcept {
    ::FreeLibrary(static_cast<HMODULE>(handle));
}

} // namespace svx::host
