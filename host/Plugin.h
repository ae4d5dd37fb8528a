// The plug-in object of a loaded table, and its identification strings.
#pragma once

#include <string>
#include <svx/svx_interface.h>

namespace svx::host {

// Creates the process's plug-in object in the constructor and destroys it in the destructor.
// Move-only; the table (and the library behind it) must outlive it.
class Plugin {
public:
    // Throws HostError carrying createPlugin's code when it fails.
    explicit Plugin(const SVXInterfaceTable& table, void* hostHandle = nullptr);
    ~Plugin();

    Plugin(Plugin&& other) noexcept : table_(other.table_) { other.table_ = nullptr; }
    Plugin& operator=(Plugin&& other) noexcept;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    std::string encoderName() const { return readString(table_->getEncoderName); }
    std::string encoderVersion() const { return readString(table_->getEncoderVersion); }
    std::string pluginDescription() const { return readString(table_->getPluginDescription); }
    std::string pluginVersion() const { return readString(table_->getPluginVersion); }

    // Slot 0 answers without a plug-in object.
    static std::string softwareName(const SVXInterfaceTable& table) {
        return readString(table.getSoftwareName);
    }

    // Reads a string slot the two-call way: the length with no buffer, then the string into a
    // buffer of that size. Throws HostError when the slot returns a code other than 0.
    static std::string readString(SVXGetStringFn slot);

private:
    const SVXInterfaceTable* table_;
};

} // namespace svx::host
