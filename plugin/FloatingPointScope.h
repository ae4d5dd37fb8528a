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
// 64-bit x86 code does all its double arithmetic in SSE registers and never executes an x87
// instruction, so there only MXCSR matters. 32-bit x86 code also returns doubles in the x87
// stack, where loading a signaling NaN or a denormal raises a flag: there the x87 control and
// status words are handled too (all masked, 64-bit precision, round to nearest).
class FloatingPointScope {
public:
    FloatingPointScope() noexcept;
    ~FloatingPointScope();
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
#if defined(__i386__) || defined(__x86_64__)
    std::uint32_t hostMxcsr;
#if defined(__i386__)
    std::uint16_t hostControl; // x87 control word
    std::uint16_t hostStatus;  // x87 status word: its exception flags
#endif
#else
    std::fenv_t hostEnvironment;
#endif
};

} // namespace svx
