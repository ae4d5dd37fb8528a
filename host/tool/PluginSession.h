// SPDX-License-Identifier: Apache-2.0
// A loaded plug-in with its plug-in object, as every svxhost command sets it up.
#pragma once

#include "host/Plugin.h"
#include "host/PluginLibrary.h"

#include <filesystem>
#include <string>

namespace svx::host {

// The plug-in built beside the running executable, <its folder>/DataMatrix.svx; failing that,
// the installed one, as the install lays it out relative to the executable's folder. When
// neither exists, the one beside, so that the failure names the build tree's place.
std::filesystem::path defaultPluginPath();

// Members are destroyed in reverse order: the plug-in object before the library.
struct PluginSession {
    PluginLibrary library;
    std::string softwareName; // read before the plug-in object exists, as a host does
    Plugin plugin;

    // Throws ToolError: the plug-in-load status when the file cannot be loaded, the status of
    // createPlugin's code when that fails. An empty path means defaultPluginPath().
    static PluginSession open(const std::string& path);
};

} // namespace svx::host
