// SPDX-License-Identifier: Apache-2.0
// The plug-in loaded as a host loads it: the library, its function table and a plug-in object.
#pragma once

#include "host/Plugin.h"
#include "host/PluginLibrary.h"

#include <string>

namespace svx::bench {

class PluginSession {
public:
    // Loads the library at path, fetches the table and creates the plug-in object; throws
    // host::HostError with the reason when any step fails.
    explicit PluginSession(const std::string& path) : library(path), plugin(library.table()) {}

    const SVXInterfaceTable& table() const { return library.table(); }

private:
    host::PluginLibrary library;
    host::Plugin plugin; // destroyed before the library is unloaded
};

} // namespace svx::bench
