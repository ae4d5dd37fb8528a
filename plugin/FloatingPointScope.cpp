// SPDX-License-Identifier: Apache-2.0
// Saving, setting and restoring the SSE control state around a table call.
#include "plugin/FloatingPointScope.h"

namespace svx {

#if defined(__i386__) || defined(__x86_64__)

namespace {

// SSE: round to nearest, all six exceptions masked, denormals kept (no DAZ, no FTZ).
constexpr std::uint32_t defaultMxcsr = 0x1F80;
constexpr std::uint32_t mxcsrFlags = 0x3F;

std::uint32_t storeMxcsr() noexcept {
    std::uint32_t value;
    __asm__ volatile("stmxcsr %0" : "=m"(value));
    return value;
}

void loadMxcsr(std::uint32_t value) noexcept {
    __asm__ volatile("ldmxcsr %0" : : "m"(value) : "memory");
}

} // namespace

// The host's flags stay set while the plug-in runs; leaving drops the ones it raised. MXCSR is
// loaded on entry only where the host's state differs from the default: a host in the default
// state, the usual case, costs only the store; the load is the slower of the two.
FloatingPointScope::FloatingPointScope() noexcept : hostMxcsr(storeMxcsr()) {
    if ((hostMxcsr & ~mxcsrFlags) != defaultMxcsr) {
        loadMxcsr(defaultMxcsr | (hostMxcsr & mxcsrFlags));
    }
}

FloatingPointScope::~FloatingPointScope() {
    loadMxcsr(hostMxcsr);
}

#else

// Elsewhere the standard's environment functions do the same, at a higher price.
FloatingPointScope::FloatingPointScope() noexcept {
    std::fegetenv(&hostEnvironment);
    std::fesetenv(FE_DFL_ENV);
}

FloatingPointScope::~FloatingPointScope() {
    std::fesetenv(&hostEnvironment);
}

#endif

} // namespace svx
