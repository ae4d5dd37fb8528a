// SPDX-License-Identifier: Apache-2.0
// Loading a plug-in file and the version handshake.
#include "host/PluginLibrary.h"

#include "host/HostError.h"

#include <cstdio>

namespace svx::host {

namespace {

// Turns a path into a table of function pointers with no null slot. The constructor loads the
// library, looks up the exported entry, asks it for one interface version and checks the slots it
// filled in. Each step depends on the one before and throws HostError on failure, so a constructed
// object has passed them all.
std::string hexVersion(std::int32_t version) {
    char text[16];
    // %X needs an unsigned argument, hence the cast. The longest result, 0x and eight digits with
    // the terminator, takes 11 of the 16 bytes; 256 gives 0x100.
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(version));
    return text;
}

} // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(path), library_(path) {
    void* address = library_.symbol(SVX_ENTRY_NAME);
    if (address == nullptr) {
        throw HostError("not a plug-in: " + path + " does not export " SVX_ENTRY_NAME);
    }
    // The only way from a data pointer, as the loader returns it, to a function pointer.
    entry_ = reinterpret_cast<SVXGetInterfaceFn>(address);
    // Zeroed first, so that a slot the entry does not write stays null and is caught below.
    SVXInterfaceTable table{};
    if (!entry_(SVX_INTERFACE_VERSION, nullptr, &table)) {
        throw HostError("plug-in refused interface version " + hexVersion(SVX_INTERFACE_VERSION) +
                        ": " + path);
    }
    // The position here is the slot number in the error message: a null createPlugin is reported
    // as slot 2. Should SVX_SLOT_COUNT grow without a new element here, the last ones would be
    // false and loading would fail.
    const bool filled[SVX_SLOT_COUNT] = {table.getSoftwareName != nullptr,
                                         table.noOperation != nullptr,
                                         table.createPlugin != nullptr,
                                         table.destroyPlugin != nullptr,
                                         table.getEncoderName != nullptr,
                                         table.getEncoderVersion != nullptr,
                                         table.getPluginDescription != nullptr,
                                         table.getPluginVersion != nullptr,
                                         table.createEncoder != nullptr,
                                         table.encoderNoOperation != nullptr,
                                         table.destroyEncoder != nullptr,
                                         table.generate != nullptr,
                                         table.freeResult != nullptr};
    for (int slot = 0; slot < SVX_SLOT_COUNT; ++slot) {
        if (!filled[slot]) {
            throw HostError("plug-in left slot " + std::to_string(slot) +
                            " of its function table empty: " + path);
        }
    }
    // Moving a PluginLibrary hands over this heap pointer, which is what keeps the address from
    // table() unchanged.
    table_ = std::make_unique<SVXInterfaceTable>(table);
}

} // namespace svx::host
