// The floating-point control state a host may leave in its thread, set and read by the test.
#pragma once

#include <cstdint>
#include <ostream>

namespace svx::test {

// MXCSR: flags 0-5, DAZ 6, masks 7-12 (invalid, denormal, divide, overflow, underflow,
// precision), rounding 13-14, FTZ 15. x87 control word: masks 0-5, precision 8-9, rounding
// 10-11.
struct FloatingPointState {
    const char* name;
    std::uint32_t mxcsr;
    std::uint16_t x87Control;
    friend void PrintTo(const FloatingPointState& s, std::ostream* os) { *os << s.name; }
};

inline constexpr FloatingPointState defaultState{"default", 0x1F80, 0x037F};

inline std::uint32_t readMxcsr() {
    std::uint32_t value;
    __asm__ volatile("stmxcsr %0" : "=m"(value));
    return value;
}

inline std::uint16_t readX87Control() {
    std::uint16_t value;
    __asm__ volatile("fnstcw %0" : "=m"(value));
    return value;
}

inline std::uint16_t readX87Status() {
    std::uint16_t value;
    __asm__ volatile("fnstsw %0" : "=m"(value));
    return value;
}

// Clears every exception flag first, so that unmasking cannot make one pending.
inline void loadState(const FloatingPointState& state) {
    const std::uint32_t mxcsr = state.mxcsr;
    const std::uint16_t control = state.x87Control;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

// The state for the life of the object; the default state, flags cleared, afterwards. Only
// integer work and calls into the plug-in may happen inside.
class HostFloatingPoint {
public:
    explicit HostFloatingPoint(const FloatingPointState& state) { loadState(state); }
    ~HostFloatingPoint() { loadState(defaultState); }
    HostFloatingPoint(const HostFloatingPoint&) = delete;
    HostFloatingPoint& operator=(const HostFloatingPoint&) = delete;
};

} // namespace svx::test
