// svxhost info: the plug-in's identification strings.
#include "host/tool/Commands.h"
#include "host/tool/PluginSession.h"

#include <cstdio>

namespace svx::host {

int runInfo(const GeometryOptions& options) {
    const PluginSession session = PluginSession::open(options.plugin);
    std::printf("plug-in file:        %s\n", session.library.path().c_str());
    std::printf("software name:       %s\n", session.softwareName.c_str());
    std::printf("encoder name:        %s\n", session.plugin.encoderName().c_str());
    std::printf("encoder version:     %s\n", session.plugin.encoderVersion().c_str());
    std::printf("plug-in description: %s\n", session.plugin.pluginDescription().c_str());
    std::printf("plug-in version:     %s\n", session.plugin.pluginVersion().c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace svx::host
