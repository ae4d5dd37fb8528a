// SPDX-License-Identifier: Apache-2.0
// The Data Matrix plug-in object: answers the identification slots with its strings.
#pragma once

#include "plugin/SymbologyPlugin.h"

namespace svx {

// Supplies the identification answers of a symbology plug-in, adding no fields to its base and
// inheriting the base's constructors.
class DataMatrixPlugin final : public SymbologyPlugin {
public:
    using SymbologyPlugin::SymbologyPlugin;

    // A null lengthOut makes this and the three below throw SVXException, so a caller at the host
    // boundary needs a guard around them.
    std::int32_t getEncoderName(char* buffer, std::uint32_t capacity,
                                std::uint32_t* lengthOut) const override;
    std::int32_t getEncoderVersion(char* buffer, std::uint32_t capacity,
                                   std::uint32_t* lengthOut) const override;
    std::int32_t getPluginDescription(char* buffer, std::uint32_t capacity,
                                      std::uint32_t* lengthOut) const override;
    std::int32_t getPluginVersion(char* buffer, std::uint32_t capacity,
                                  std::uint32_t* lengthOut) const override;
};

} // namespace svx
