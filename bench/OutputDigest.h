// A fingerprint of everything the plug-in answers over a large fixed corpus, so that a change
// made for speed can be shown to leave every return code and every image bit as it was.
#pragma once

#include "bench/PluginSession.h"

#include <ostream>

namespace svx::bench {

class OutputDigest {
public:
    // Generates every corpus message under a spread of geometries and dialects, and prints
    // one FNV-1a digest per message family and one over all, with the number of generations;
    // then one over the same messages at 4 and 8 pixels a module, kept out of the others.
    static void print(const PluginSession& session, std::ostream& out);
};

} // namespace svx::bench
