// SPDX-License-Identifier: Apache-2.0
// The process-wide plug-in object: what the identification slots 4 to 7 ask.
#pragma once

#include <cstdint>

namespace svx {

// At most one plug-in is current in the process. Constructing one makes it current; destroying
// the current one leaves the process without one. Not copyable.
class SymbologyPlugin {
public:
    explicit SymbologyPlugin(void* hostHandle) noexcept;
    SymbologyPlugin(const SymbologyPlugin&) = delete;
    SymbologyPlugin& operator=(const SymbologyPlugin&) = delete;

    // The string operations behind slots 4 to 7, with copyOut's contract.
    virtual std::int32_t getEncoderName(char* buffer, std::uint32_t capacity,
                                        std::uint32_t* lengthOut) const = 0;
    virtual std::int32_t getEncoderVersion(char* buffer, std::uint32_t capacity,
                                           std::uint32_t* lengthOut) const = 0;
    virtual std::int32_t getPluginDescription(char* buffer, std::uint32_t capacity,
                                              std::uint32_t* lengthOut) const = 0;
    virtual std::int32_t getPluginVersion(char* buffer, std::uint32_t capacity,
                                          std::uint32_t* lengthOut) const = 0;
    // Clears the current plug-in only if it is this one, so that destroying a plug-in that was
    // replaced leaves its successor current.
    virtual ~SymbologyPlugin();

    // The current plug-in, or null.
    static SymbologyPlugin* current() noexcept { return currentPlugin; }

private:
    static SymbologyPlugin* currentPlugin;

    [[maybe_unused]] void* hostHandle; // stored for the host, never read here
};

} // namespace svx
