// SPDX-License-Identifier: Apache-2.0
// A read-only look at the modules of one symbol, wherever they are stored.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svx {

// rows x columns bytes from modules, row-major, row 0 at the top: 1 is a dark module, 0 a light
// one. It owns nothing: the storage outlives the view.
struct ModuleView {
    const std::uint8_t* modules = nullptr;
    std::int32_t rows = 0;
    std::int32_t columns = 0;

    const std::uint8_t* row(std::int32_t i) const noexcept {
        return modules + static_cast<std::size_t>(i) * static_cast<std::size_t>(columns);
    }
    std::uint8_t at(std::int32_t i, std::int32_t j) const noexcept {
        return row(i)[static_cast<std::size_t>(j)];
    }
};

} // namespace svx
