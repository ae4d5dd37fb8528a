// SPDX-License-Identifier: Apache-2.0
// The fuzz targets' assertion: a broken invariant prints why and aborts, which both libFuzzer
// and the replay driver report as a crash with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace svx::fuzz {

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

inline void check(bool ok, const char* subject, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s: %s\n", subject, what);
        std::abort();
    }
}

} // namespace svx::fuzz
