// SPDX-License-Identifier: Apache-2.0
// Describing generate's failures.
#include "host/tool/GenerateFailure.h"

#include "host/ReturnCodes.h"

#include <cmath>
#include <cstdio>
#include <svx/svx_interface.h>

namespace svx::host {

namespace {

// Modules across the largest symbol with its one-module quiet zone on each side.
constexpr double widestSymbolModules = 144 + 2;

} // namespace

std::string describeGenerateFailure(std::int32_t code, int dialect,
                                    const SymbolGeometry& geometry) {
    std::string text = describeReturnCode(code);
    if (code != SVX_ERR_INTERNAL) {
        return text;
    }
    const double dpi = geometry.resolution;
    const double module =
        dialect == 0 ? geometry.moduleWidth : std::floor(geometry.moduleWidth * dpi + 0.5);
    const auto side = [&](double length) {
        return length > 0.0 ? std::floor(length * dpi + 0.5) : module * widestSymbolModules;
    };
    const double width = side(geometry.width);
    const double height = side(geometry.height);
    const double bytes = width * height / 8.0;
    if (!(bytes >= largeImageBytes)) {
        return text;
    }
    char size[160];
    std::snprintf(size, sizeof size, "; the requested image is %s%.0f x %.0f pixels (%.0f MiB)",
                  geometry.width > 0.0 && geometry.height > 0.0 ? "" : "up to ", width, height,
                  bytes / (1024.0 * 1024.0));
    return text + size + ", so memory may have run out";
}

} // namespace svx::host
