// SPDX-License-Identifier: Apache-2.0
// The floating-point environment of a processor other than x86, set through <cfenv>, and the
// control register read directly where the processor has one known here: FPCR on 64-bit ARM,
// whose FZ bit (24) flushes denormals to zero, and the FPC register on IBM Z.
#pragma once

#include <cfenv>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace svx::test {

struct FloatingPointState {
    const char* name;
    int rounding;
    bool flushToZero;
    friend void PrintTo(const FloatingPointState& s, std::ostream* os) { *os << s.name; }
};

#if defined(__aarch64__)
inline constexpr std::uint64_t flushToZeroBit = std::uint64_t{1} << 24;

inline std::uint64_t readControl() {
    std::uint64_t value;
    __asm__ volatile("mrs %0, fpcr" : "=r"(value));
    return value;
}

inline void writeControl(std::uint64_t value) {
    __asm__ volatile("msr fpcr, %0" : : "r"(value) : "memory");
}
#elif defined(__s390x__)
inline std::uint64_t readControl() {
    std::uint32_t value;
    __asm__ volatile("efpc %0" : "=d"(value));
    return value;
}
#else
inline std::uint64_t readControl() {
    return 0;
}
#endif

inline constexpr FloatingPointState defaultState{"default", FE_TONEAREST, false};

inline constexpr FloatingPointState hostStates[] = {
    defaultState,
    {"toward_zero", FE_TOWARDZERO, false},
    {"up", FE_UPWARD, false},
    {"down", FE_DOWNWARD, false},
#if defined(__aarch64__)
    {"flush_denormals_to_zero", FE_TONEAREST, true},
    {"down_flushing_to_zero", FE_DOWNWARD, true},
#endif
};

// From the default environment, flags cleared: the rounding mode, then flush to zero.
inline void loadState(const FloatingPointState& state) {
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(state.rounding);
#if defined(__aarch64__)
    if (state.flushToZero) {
        writeControl(readControl() | flushToZeroBit);
    }
#endif
}

// The state for the life of the object; the default environment afterwards. Only integer work
// and calls into the plug-in may happen inside.
class HostFloatingPoint {
public:
    explicit HostFloatingPoint(const FloatingPointState& state) { loadState(state); }
    ~HostFloatingPoint() { loadState(defaultState); }
    HostFloatingPoint(const HostFloatingPoint&) = delete;
    HostFloatingPoint& operator=(const HostFloatingPoint&) = delete;
};

// The environment a table call left, read before the default one is back.
struct LeftState {
    std::uint64_t control;
    int rounding;
    int flags;
};

inline LeftState leftState() {
    return {readControl(), std::fegetround(), std::fetestexcept(FE_ALL_EXCEPT)};
}

inline void expectGivenBack(const LeftState& after, const LeftState& before,
                            const std::string& call) {
    EXPECT_EQ(after.control, before.control) << call << ": control register not given back";
    EXPECT_EQ(after.rounding, before.rounding) << call << ": rounding mode not given back";
    EXPECT_EQ(after.flags, before.flags) << call << ": exception flags left behind";
}

// Whether the thread holds the state, as loaded and with no exception flag set.
inline bool inEffect(const FloatingPointState& state) {
    bool flushing = false;
#if defined(__aarch64__)
    flushing = (readControl() & flushToZeroBit) != 0;
#endif
    return std::fegetround() == state.rounding && flushing == state.flushToZero &&
           std::fetestexcept(FE_ALL_EXCEPT) == 0;
}

} // namespace svx::test
