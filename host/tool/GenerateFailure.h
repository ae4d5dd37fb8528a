// SPDX-License-Identifier: Apache-2.0
// The line that reports a failed generation, with what the request asked for when that helps.
#pragma once

#include "host/DialectParams.h"

#include <cstdint>
#include <string>

namespace svx::host {

// Images of at least this many bytes (one bit a pixel) are large enough that an internal
// failure is most likely memory running out.
inline constexpr double largeImageBytes = 64.0 * 1024 * 1024;

// describeReturnCode's sentence; for an internal failure of a large request, also the image's
// size in pixels and bytes (an upper bound when a side follows the symbol) and that memory may
// have run out. dialect tells how geometry.moduleWidth is counted.
std::string describeGenerateFailure(std::int32_t code, int dialect, const SymbolGeometry& geometry);

} // namespace svx::host
