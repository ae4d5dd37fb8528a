// SPDX-License-Identifier: Apache-2.0
// Allocation of the module array.
#include "symbol/ModuleMatrix.h"

#include <stdexcept>

namespace svx {

// Allocates one byte per module, which make_unique zeroes, and so makes light.
void ModuleMatrix::reset(std::int32_t newRows, std::int32_t newColumns) {
    if (newRows < 0 || newColumns < 0) {
        throw std::length_error("module matrix size out of range");
    }
    const auto count = static_cast<std::size_t>(newRows) * static_cast<std::size_t>(newColumns);
    // Emptied before the allocation: if that throws, the matrix is left at 0 x 0 without an array.
    modules.reset();
    rows = 0;
    columns = 0;
    modules = std::make_unique<std::uint8_t[]>(count);
    rows = newRows;
    columns = newColumns;
}

} // namespace svx
