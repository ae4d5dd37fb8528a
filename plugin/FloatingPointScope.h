// SPDX-License-Identifier: Apache-2.0
// The default floating-point state for the length of one table call, whatever the host's is.
#pragma once

#include <cstdint>
#if !defined(__i386__) && !defined(__x86_64__)
#include <cfenv>
#endif

namespace svx {

// Pixel sizes are products of the host's doubles, rounded to whole pixels: under another
// rounding mode they come out different, and with exceptions unmasked a hostile value (a NaN,
// 1e300 x 1e6) would trap inside the plug-in and end the host. The constructor saves the
// calling thread's state and sets the default (round to nearest, every exception masked, no
// flush to zero); the destructor gives the host back exactly what it had, exception flags
// included, so that no flag raised here is left pending in the host.
//
// x86 code here, 32-bit as well as 64-bit, does all its double arithmetic in SSE registers and
// never executes an x87 or MMX instruction, so only MXCSR matters and the x87 state is never
// read or written. On 32-bit x86 a function returns a double through the x87 stack, so every
// read of one is inlined, in unoptimised builds too; scripts/check-no-x87 checks the built
// plug-in.
class FloatingPointScope {
public:
    FloatingPointScope() noexcept;
    ~FloatingPointScope();
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
#if defined(__i386__) || defined(__x86_64__)
    std::uint32_t hostMxcsr;
#else
    std::fenv_t hostEnvironment;
#endif
};

} // namespace svx
