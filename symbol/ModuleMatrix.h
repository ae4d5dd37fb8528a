// SPDX-License-Identifier: Apache-2.0
// The modules of one symbol: rows x columns bytes, 1 = dark, 0 = light, row 0 at the top.
#pragma once

#include "symbol/ModuleView.h"

#include <cstdint>
#include <memory>

namespace svx {

class ModuleMatrix {
public:
    ModuleMatrix() = default;
    ModuleMatrix(ModuleMatrix&&) noexcept = default;
    ModuleMatrix& operator=(ModuleMatrix&&) noexcept = default;
    virtual ~ModuleMatrix() = default;

    // Replaces the array by a new one of rows x columns light modules.
    void reset(std::int32_t newRows, std::int32_t newColumns);

    std::uint8_t at(std::int32_t row, std::int32_t column) const {
        return modules[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column)];
    }

    ModuleView view() const noexcept { return {modules.get(), rows, columns}; }

    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::unique_ptr<std::uint8_t[]> modules; // row-major; none while both counts are 0
};

} // namespace svx
