// SPDX-License-Identifier: Apache-2.0
// The plug-in object of a loaded table, and its identification strings.
#pragma once

#include "host/UniqueHandle.h"

#include <string>
#include <svx/svx_interface.h>

namespace svx::host {

// Creates the process's plug-in object in the constructor and destroys it in the destructor.
// Move-only; the table (and the library behind it) must outlive it.
class Plugin {
public:
    // Throws HostError carrying createPlugin's code when it fails.
    explicit Plugin(const SVXInterfaceTable& table, void* hostHandle = nullptr);

    std::string encoderName() const { return readString(table().getEncoderName); }
    std::string encoderVersion() const { return readString(table().getEncoderVersion); }
    std::string pluginDescription() const { return readString(table().getPluginDescription); }
    std::string pluginVersion() const { return readString(table().getPluginVersion); }

    // Slot 0 answers without a plug-in object.
    static std::string softwareName(const SVXInterfaceTable& table) {
        return readString(table.getSoftwareName);
    }

    // Reads a string slot the two-call way: the length with no buffer, then the string into a
    // buffer of that size. Throws HostError when the slot returns a code other than 0.
    static std::string readString(SVXGetStringFn slot);

private:
    // The process's plug-in object, destroyed through the table it was made by.
    struct Object {
        const SVXInterfaceTable* table = nullptr; // null: nothing held
        bool held() const noexcept { return table != nullptr; }
        void release() const noexcept { table->destroyPlugin(); }
    };

    const SVXInterfaceTable& table() const noexcept { return *object_.get().table; }
    static Object create(const SVXInterfaceTable& table, void* hostHandle);

    UniqueHandle<Object> object_;
};

} // namespace svx::host
