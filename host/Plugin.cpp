// SPDX-License-Identifier: Apache-2.0
// Plug-in object lifetime and the two-call reading of identification strings.
#include "host/Plugin.h"

#include "host/HostError.h"
#include "host/ReturnCodes.h"

#include <vector>

namespace svx::host {

namespace {

// No identification string is anywhere near this long; a larger answer is a broken plug-in.
constexpr std::uint32_t maxStringSize = 64 * 1024;

} // namespace

Plugin::Plugin(const SVXInterfaceTable& table, void* hostHandle)
    : object_(create(table, hostHandle)) {}

Plugin::Object Plugin::create(const SVXInterfaceTable& table, void* hostHandle) {
    const std::int32_t code = table.createPlugin(hostHandle);
    if (code != SVX_OK) {
        throw HostError("cannot create the plug-in object: " + describeReturnCode(code), code);
    }
    return Object{&table};
}

std::string Plugin::readString(SVXGetStringFn slot) {
    std::uint32_t size = 0;
    std::int32_t code = slot(nullptr, 0, &size);
    if (code != SVX_OK) {
        throw HostError("cannot read an identification string: " + describeReturnCode(code), code);
    }
    if (size == 0) {
        return {};
    }
    if (size > maxStringSize) {
        throw HostError("the plug-in reports an identification string of " + std::to_string(size) +
                        " bytes");
    }
    std::vector<char> buffer(size, '\0');
    std::uint32_t written = 0;
    code = slot(buffer.data(), size, &written);
    if (code != SVX_OK) {
        throw HostError("cannot read an identification string: " + describeReturnCode(code), code);
    }
    // Trust only the terminator inside our own buffer, whatever the slot reported.
    buffer.back() = '\0';
    return std::string(buffer.data());
}

} // namespace svx::host
