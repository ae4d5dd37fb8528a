// SPDX-License-Identifier: Apache-2.0
// The Data Matrix plug-in's identification strings.
#include "plugin/DataMatrixPlugin.h"

#include "plugin/CopyOut.h"
#include "plugin/Identification.h"

namespace svx {

// Answers each identification query by passing one fixed string and the host's arguments,
// unchecked, to copyOut, which does the checking and reports the length.
std::int32_t DataMatrixPlugin::getEncoderName(char* buffer, std::uint32_t capacity,
                                              std::uint32_t* lengthOut) const {
    return copyOut(identification::encoderName, buffer, capacity, lengthOut);
}

std::int32_t DataMatrixPlugin::getEncoderVersion(char* buffer, std::uint32_t capacity,
                                                 std::uint32_t* lengthOut) const {
    return copyOut(identification::encoderVersion, buffer, capacity, lengthOut);
}

std::int32_t DataMatrixPlugin::getPluginDescription(char* buffer, std::uint32_t capacity,
                                                    std::uint32_t* lengthOut) const {
    return copyOut(identification::pluginDescription, buffer, capacity, lengthOut);
}

std::int32_t DataMatrixPlugin::getPluginVersion(char* buffer, std::uint32_t capacity,
                                                std::uint32_t* lengthOut) const {
    return copyOut(identification::pluginVersion, buffer, capacity, lengthOut);
}

} // namespace svx
