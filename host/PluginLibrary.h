// SPDX-License-Identifier: Apache-2.0
// A loaded plug-in file: its exported entry and the function table of the version handshake.
#pragma once

#include "host/DynamicLibrary.h"

#include <memory>
#include <string>
#include <svx/svx_interface.h>

namespace svx::host {

// Loads the file, resolves the entry and asks it for the table of SVX_INTERFACE_VERSION. The
// library stays loaded as long as this object lives: every object built on table() (Plugin,
// Encoder, ImageBlock) must be destroyed first. Move-only.
class PluginLibrary {
public:
    // Throws HostError when the file is missing or not loadable, when it does not export the
    // entry, or when the entry refuses the version.
    explicit PluginLibrary(const std::string& path);

    PluginLibrary(PluginLibrary&&) noexcept = default;
    PluginLibrary& operator=(PluginLibrary&&) noexcept = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // The same address for the object's whole life, moves included, so objects that keep a
    // pointer to it survive a move of the library.
    const SVXInterfaceTable& table() const noexcept { return *table_; }

    // The raw exported entry, for callers that try other versions.
    SVXGetInterfaceFn entry() const noexcept { return entry_; }

    const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
    DynamicLibrary library_;
    SVXGetInterfaceFn entry_ = nullptr;
    std::unique_ptr<SVXInterfaceTable> table_;
};

} // namespace svx::host
