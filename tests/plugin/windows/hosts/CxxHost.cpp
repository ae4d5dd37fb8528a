// SPDX-License-Identifier: Apache-2.0
// A C++ host built as MinGW builds C++ programs by default, with the shared libgcc and
// libstdc++: it throws and catches an exception of its own before and after using the plug-in.
// Usage: CxxHost PLUGIN CALL|all (as CHost's)
#include "HostCalls.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

bool ownExceptionIsCaught(const char* when) {
    const std::string what = std::string("host exception ") + when;
    try {
        throw std::runtime_error(what);
    } catch (const std::exception& e) {
        std::printf("%s: caught\n", e.what());
        return what == e.what();
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: CxxHost PLUGIN CALL|all\n");
        return 2;
    }
    if (!ownExceptionIsCaught("before")) {
        return 1;
    }
    const std::string call = argv[2];
    const int status = runHostCalls(argv[1], nullptr, 0, call == "all" ? -1 : std::stoi(call));
    std::fflush(stdout);
    return status != 0 || !ownExceptionIsCaught("after") ? 1 : 0;
}
