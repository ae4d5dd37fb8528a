// SPDX-License-Identifier: Apache-2.0
// The parameter lists of the three naming dialects for one image geometry.
#pragma once

#include "host/ParamListBuilder.h"

#include <cstdint>

namespace svx::host {

// Lengths are in the host's unit (inches when resolution is in dots per inch); a width or
// height of 0 lets the plug-in size the image to the symbol plus a one-module quiet zone.
struct SymbolGeometry {
    double resolution = 1.0; // pixels per unit of length
    double width = 0.0;
    double height = 0.0;
    double moduleWidth = 1.0; // dialect 0: whole pixels; dialects 1 and 2: a length
};

// Dialect 0: Type "ScrivlaneData" (Bytes), Width, Height, Resolution (Real), XSymWidth (Integer
// pixels). Dialect 1: Width, Height, Resolution, moduleWidth (Real). Dialect 2: nCodeWordCol and
// nCodeWordRow (Int16 0, only their presence counts), Width, Height, Resolution, XSymWidth
// (Real). Throws HostError for another dialect, or a dialect-0 module width that is not a whole
// number of pixels in the 32-bit range.
ParamListBuilder buildDialectParams(int dialect, const SymbolGeometry& geometry);

// The module side in pixels that the plug-in derives from these parameters: the dialect-0 value
// as is, otherwise moduleWidth x resolution rounded half up. 0 or less when it would refuse.
std::int64_t expectedModulePixels(int dialect, const SymbolGeometry& geometry);

} // namespace svx::host
