// SPDX-License-Identifier: Apache-2.0
// Prints the output fingerprint of the plug-in at the given path, or of the one this build
// made: the same lines as the benchmark's --digest.
#include "bench/OutputDigest.h"
#include "bench/PluginSession.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        const svx::bench::PluginSession session(argc > 1 ? argv[1] : SVX_PLUGIN_PATH);
        svx::bench::OutputDigest::print(session.table(), std::cout);
    } catch (const std::exception& e) {
        std::cerr << "svx_output_digest: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
