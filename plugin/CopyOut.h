// SPDX-License-Identifier: Apache-2.0
// Copying an identification string into a buffer of the host's.
#pragma once

#include <cstdint>
#include <string_view>

namespace svx {

// No buffer, or a buffer of capacity 0 (nothing is written into it): *lengthOut = the size a
// buffer needs, source's length + 1. Otherwise the longest prefix that fits with its
// terminating zero is copied and *lengthOut = the bytes written, zero included; a cut is silent.
// Returns SVX_OK; throws SVXException SVX_ERR_INTERNAL for a null lengthOut, writing nothing.
std::int32_t copyOut(std::string_view source, char* buffer, std::uint32_t capacity,
                     std::uint32_t* lengthOut);

} // namespace svx
