// SPDX-License-Identifier: Apache-2.0
// svxhost info: the plug-in's identification strings.
#include "host/tool/Commands.h"
#include "host/tool/PluginSession.h"
#include "host/tool/StandardStreams.h"

namespace svx::host {

// Opens a session on the chosen plug-in and prints its identification strings with one write call.
// The path shown is the loaded library's, since options.plugin may be empty. The other geometry
// options are not used here.
int runInfo(const GeometryOptions& options) {
    const PluginSession session = PluginSession::open(options.plugin);
    writeStandardOutput("plug-in file:        " + session.library.path() + "\n" +
                        "software name:       " + session.softwareName + "\n" +
                        "encoder name:        " + session.plugin.encoderName() + "\n" +
                        "encoder version:     " + session.plugin.encoderVersion() + "\n" +
                        "plug-in description: " + session.plugin.pluginDescription() + "\n" +
                        "plug-in version:     " + session.plugin.pluginVersion() + "\n");
    return 0;
}

} // namespace svx::host
