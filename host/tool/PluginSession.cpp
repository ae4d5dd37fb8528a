// SPDX-License-Identifier: Apache-2.0
// Locating and opening the plug-in for svxhost.
#include "host/tool/PluginSession.h"

#include "host/HostError.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <system_error>

namespace svx::host {

// Finds the plug-in file and turns it into a ready session. open() falls back to
// defaultPluginPath() for an empty path, then loads the library and builds the name and the
// plug-in object from its table, and any HostError on the way leaves as a ToolError carrying an
// exit status.
std::filesystem::path defaultPluginPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the lookups start from the current directory.
    const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
    const std::filesystem::path beside = folder / "DataMatrix.svx";
    // With an error code passed, a failed check counts as absent instead of throwing.
    if (std::filesystem::exists(beside, error)) {
        return beside;
    }
    // Relative to the executable, so that a moved install prefix keeps working.
    const std::filesystem::path installed = (folder / SVX_HOST_INSTALLED_PLUGIN).lexically_normal();
    return std::filesystem::exists(installed, error) ? installed : beside;
}

PluginSession PluginSession::open(const std::string& path) {
    const std::string file = path.empty() ? defaultPluginPath().string() : path;
    try {
        PluginLibrary library(file);
        std::string softwareName = Plugin::softwareName(library.table());
        Plugin plugin(library.table());
        return PluginSession{std::move(library), std::move(softwareName), std::move(plugin)};
    } catch (const HostError& error) {
        // Code 0 means the failure carried no return code, so it gets the general load status.
        throw ToolError(error.code() != 0 ? exitStatus::forReturnCode(error.code())
                                          : exitStatus::pluginLoad,
                        error.what());
    }
}

} // namespace svx::host
