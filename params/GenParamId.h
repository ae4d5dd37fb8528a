// SPDX-License-Identifier: Apache-2.0
// The identifiers by which the pipeline asks for a parameter, whatever the host calls it.
#pragma once

#include <cstdint>

namespace svx {

// Any other value (cast from an integer) is unknown to every dialect.
enum class GenParamId : std::int32_t {
    Symbology = 0,
    Type = 1,
    Version = 2,
    Width = 3,
    Height = 4,
    Resolution = 5,
    RowCount = 6,
    ColumnCount = 7,
    ModuleWidth = 8,
    ModuleHeight = 9,
    ErrorCorrectionLevel = 10,
};

} // namespace svx
