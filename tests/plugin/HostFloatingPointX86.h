// SPDX-License-Identifier: Apache-2.0
// The x86 floating-point state: MXCSR for SSE and the x87 control and status words.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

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

// clang-format off
inline constexpr FloatingPointState hostStates[] = {
    defaultState,
    {"sse_toward_zero",                0x7F80, 0x037F},
    {"sse_down",                       0x3F80, 0x037F},
    {"sse_up",                         0x5F80, 0x037F},
    // What a common Windows application runtime sets: invalid, divide-by-zero and overflow
    // trap in SSE and x87 alike.
    {"invalid_divide_overflow_trap",   0x1900, 0x1332},
    {"sse_invalid_traps",              0x1F00, 0x037F},
    {"every_exception_traps",          0x0000, 0x0340},
    {"flush_denormals_to_zero",        0x9FC0, 0x037F},
    {"x87_single_precision_truncating", 0x1F80, 0x0C7F},
    {"all_changed_all_trapping",       0x6000, 0x0C40},
};
// clang-format on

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

// The state a table call left, read before the default state is back.
struct LeftState {
    std::uint32_t mxcsr;
    std::uint16_t control;
    std::uint16_t status;
};

inline LeftState leftState() {
    return {readMxcsr(), readX87Control(), readX87Status()};
}

inline void expectGivenBack(const LeftState& after, const LeftState& before,
                            const std::string& call) {
    EXPECT_EQ(after.mxcsr, before.mxcsr) << call << ": MXCSR not given back";
    EXPECT_EQ(after.control, before.control) << call << ": x87 control word";
    EXPECT_EQ(after.status & 0xFF, before.status & 0xFF)
        << call << ": x87 exception flags left behind";
}

// Whether the thread holds the state, as loaded and with no exception flag set. Of the x87
// control word only the fields above count: the reserved bits read as the processor has them.
inline bool inEffect(const FloatingPointState& state) {
    constexpr std::uint16_t x87Fields = 0x0F3F;
    return readMxcsr() == state.mxcsr &&
           (readX87Control() & x87Fields) == (state.x87Control & x87Fields) &&
           (readX87Status() & 0xFF) == 0;
}

} // namespace svx::test
