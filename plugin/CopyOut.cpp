// SPDX-License-Identifier: Apache-2.0
// Copying an identification string into a buffer of the host's.
#include "plugin/CopyOut.h"

#include "plugin/BoundaryGuard.h"

#include <algorithm>
#include <cstring>

namespace svx {

std::int32_t copyOut(std::string_view source, char* buffer, std::uint32_t capacity,
                     std::uint32_t* lengthOut) {
    std::uint32_t& length = require(lengthOut);
    // Identification strings are short literals; their length always fits.
    const auto needed = static_cast<std::uint32_t>(source.size());
    if (buffer == nullptr || capacity == 0) {
        length = needed + 1;
        return SVX_OK;
    }
    const std::uint32_t copied = std::min(needed, capacity - 1);
    std::memcpy(buffer, source.data(), copied);
    buffer[copied] = '\0';
    length = copied + 1;
    return SVX_OK;
}

} // namespace svx
