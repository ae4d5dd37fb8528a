// SPDX-License-Identifier: Apache-2.0
// The process-wide current plug-in pointer and the plug-in's lifetime around it.
#include "plugin/SymbologyPlugin.h"

namespace svx {

constinit SymbologyPlugin* SymbologyPlugin::currentPlugin = nullptr;

SymbologyPlugin::SymbologyPlugin(void* handle) noexcept : hostHandle(handle) {
    currentPlugin = this;
}

SymbologyPlugin::~SymbologyPlugin() {
    if (currentPlugin == this) {
        currentPlugin = nullptr;
    }
}

} // namespace svx
