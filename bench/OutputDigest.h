// SPDX-License-Identifier: Apache-2.0
// A fingerprint of everything the plug-in answers over a large fixed corpus, so that a change
// made for speed can be shown to leave every return code and every image bit as it was.
#pragma once

#include "svx/svx_interface.h"

#include <ostream>
#include <string>

namespace svx::bench {

class OutputDigest {
public:
    // Generates every corpus message under a spread of geometries and dialects through the
    // plug-in's table, and returns one FNV-1a digest per message family and one over all, with
    // the number of generations; then one over the same messages at 4 and 8 pixels a module,
    // and one over the module sizes and margins that reach every way of painting, each kept out
    // of the others so that a digest taken before a group was added stays comparable.
    static std::string text(const SVXInterfaceTable& table);
    static void print(const SVXInterfaceTable& table, std::ostream& out) { out << text(table); }
};

} // namespace svx::bench
