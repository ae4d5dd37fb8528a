// Saving, setting and restoring the SSE and x87 control state around a table call.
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

#if defined(__i386__)

// x87: all exceptions masked, 64-bit precision, round to nearest (what FNINIT sets).
constexpr std::uint16_t defaultControl = 0x037F;
constexpr std::uint16_t x87Flags = 0x3F;

// The x87 environment as FNSTENV stores it in 32-bit protected mode: seven 32-bit words, of
// which the first two hold the control and the status word.
struct X87Environment {
    std::uint32_t control;
    std::uint32_t status;
    std::uint32_t rest[5];
};

std::uint16_t storeX87Control() noexcept {
    std::uint16_t value;
    __asm__ volatile("fnstcw %0" : "=m"(value));
    return value;
}

// Into AX rather than memory: the register form is the faster of the two.
std::uint16_t storeX87Status() noexcept {
    std::uint16_t value;
    __asm__ volatile("fnstsw %0" : "=a"(value));
    return value;
}

void loadX87Control(std::uint16_t value) noexcept {
    __asm__ volatile("fldcw %0" : : "m"(value) : "memory");
}

void clearX87Flags() noexcept {
    __asm__ volatile("fnclex" : : : "memory");
}

// The only way to set x87 flags: store the whole environment, patch it, load it back.
void loadX87Status(std::uint16_t status) noexcept {
    X87Environment environment;
    __asm__ volatile("fnstenv %0" : "=m"(environment));
    environment.status = (environment.status & 0xFFFF0000u) | status;
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
}

#endif

} // namespace

// The host's SSE flags stay set while the plug-in runs; leaving drops the ones it raised. A
// pending x87 exception (a flag whose exception the host unmasked) would fire at the plug-in's
// first x87 instruction, so the x87 flags are cleared first in that case. Registers are loaded
// only where the host's state differs from the default: a host in the default state, the usual
// case, costs only the stores, which are the slow part (about 4 ns each).
FloatingPointScope::FloatingPointScope() noexcept : hostMxcsr(storeMxcsr()) {
    if ((hostMxcsr & ~mxcsrFlags) != defaultMxcsr) {
        loadMxcsr(defaultMxcsr | (hostMxcsr & mxcsrFlags));
    }
#if defined(__i386__)
    hostControl = storeX87Control();
    hostStatus = storeX87Status();
    if ((hostStatus & ~hostControl & x87Flags) != 0) {
        clearX87Flags();
    }
    if (hostControl != defaultControl) {
        loadX87Control(defaultControl);
    }
#endif
}

FloatingPointScope::~FloatingPointScope() {
#if defined(__i386__)
    if ((storeX87Status() & x87Flags) != (hostStatus & x87Flags)) {
        if ((hostStatus & x87Flags) == 0) {
            clearX87Flags();
        } else {
            loadX87Status(hostStatus);
        }
    }
    if (hostControl != defaultControl) {
        loadX87Control(hostControl);
    }
#endif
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
