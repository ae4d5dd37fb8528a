// SPDX-License-Identifier: Apache-2.0
// Parameter lists in the three naming dialects.
#include "host/DialectParams.h"

#include "host/HostError.h"

#include <cmath>
#include <limits>

namespace svx::host {

namespace {

// Turns one symbol geometry into the parameter list of the chosen dialect, and predicts the module
// size in pixels for that same geometry. The two functions share no state, so a caller must pass
// both the same dialect and geometry. Dialect 0 carries the module width as an integer, which the
// helper here checks first; the other two send it as a real length.
bool wholeInt32(double value) {
    return std::isfinite(value) && std::trunc(value) == value &&
           value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

ParamListBuilder buildDialectParams(int dialect, const SymbolGeometry& geometry) {
    ParamListBuilder params;
    switch (dialect) {
    case 0:
        // Must precede the cast below: a fraction would be cut off silently, and converting NaN or
        // an out-of-range double is undefined.
        if (!wholeInt32(geometry.moduleWidth)) {
            throw HostError("in dialect 0 the module width is a whole number of pixels");
        }
        params.addText("Type", "ScrivlaneData")
            .addReal("Width", geometry.width)
            .addReal("Height", geometry.height)
            .addReal("Resolution", geometry.resolution)
            .addInteger("XSymWidth", static_cast<std::int32_t>(geometry.moduleWidth));
        break;
    case 1:
        params.addReal("Width", geometry.width)
            .addReal("Height", geometry.height)
            .addReal("Resolution", geometry.resolution)
            .addReal("moduleWidth", geometry.moduleWidth);
        break;
    case 2:
        params.addInt16("nCodeWordCol", 0)
            .addInt16("nCodeWordRow", 0)
            .addReal("Width", geometry.width)
            .addReal("Height", geometry.height)
            .addReal("Resolution", geometry.resolution)
            .addReal("XSymWidth", geometry.moduleWidth);
        break;
    default:
        throw HostError("unknown dialect " + std::to_string(dialect) + " (0, 1 or 2)");
    }
    return params;
}

std::int64_t expectedModulePixels(int dialect, const SymbolGeometry& geometry) {
    // The added 0.5 makes the truncating cast at the end round half up: 0.125 x 20 = 2.5 becomes
    // 3.0, giving 3.
    const double pixels =
        dialect == 0 ? geometry.moduleWidth : geometry.moduleWidth * geometry.resolution + 0.5;
    if (!std::isfinite(pixels) || pixels < 1.0) {
        return 0;
    }
    if (pixels > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(pixels);
}

} // namespace svx::host
