// SPDX-License-Identifier: Apache-2.0
// The identification strings that the string slots hand out.
#pragma once

#include <string_view>

namespace svx::identification {

inline constexpr std::string_view softwareName = "vnd.tolva.swname:TLVX_DataMatrix_BC";
inline constexpr std::string_view encoderName = "DataMatrix Barcode Encoder";
inline constexpr std::string_view encoderVersion = "1.0.0.0";
inline constexpr std::string_view pluginDescription = "DataMatrix Barcode Symbology plug-in";
inline constexpr std::string_view pluginVersion = "7.0.0.0";

} // namespace svx::identification
