// The plug-in loaded as a host loads it: the library, its function table and a plug-in object.
#pragma once

#include "include/svx/svx_interface.h"

#include <string>

namespace svx::bench {

class PluginSession {
public:
    // Loads the library at path, fetches the table and creates the plug-in object; throws
    // std::runtime_error with the reason when any step fails.
    explicit PluginSession(const std::string& path);
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    const SVXInterfaceTable& table() const { return functions; }

private:
    void* library = nullptr;
    SVXInterfaceTable functions{};
};

} // namespace svx::bench
