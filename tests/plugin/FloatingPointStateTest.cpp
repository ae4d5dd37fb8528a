// SPDX-License-Identifier: Apache-2.0
// Every answer of the loaded plug-in is the same whatever floating-point state the host left in
// its thread, no floating-point exception reaches the host, and the host gets its state back,
// on x86 (MXCSR and the x87 control word) and elsewhere (the <cfenv> environment).
#include "host/DialectParams.h"
#include "tests/plugin/HostFloatingPoint.h"
#include "tests/plugin/LoadedPlugin.h"
#include "tests/plugin/RoundingBoundaryCases.h"
#include "tests/support/CaseName.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace svx::test {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Unlike a quiet NaN, a signaling NaN raises the invalid exception as soon as arithmetic touches
// it, which becomes a trap in the host states that unmask invalid.
constexpr double signalingNan = std::numeric_limits<double>::signaling_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The smallest positive double: a state with flush-to-zero or denormals-are-zero set would treat
// it as 0 in SSE arithmetic.
constexpr double denormal = std::numeric_limits<double>::denorm_min();

struct Request {
    // The name serves only the failure messages. The request owns its parameters and message, so
    // the addresses taken from them in answer() stay valid for the whole call.
    std::string name;
    host::ParamListBuilder params;
    std::string message;
};

// The rounding boundaries, the hostile numbers, and a sweep of fractional sizes in which
// another rounding mode moves some products to another pixel.
std::vector<Request> requests() {
    std::vector<Request> all;
    for (const RoundingCase& c : roundingCases) {
        for (int dialect : {1, 2}) {
            all.push_back({std::string(c.name) + "_dialect" + std::to_string(dialect),
                           host::buildDialectParams(dialect, c.geometry), "A"});
        }
    }
    // A geometry lists resolution, width, height and module width, in that order. Infinity times
    // zero is itself an invalid operation that yields NaN, so a case can be hostile even where
    // each factor alone looks harmless.
    const struct {
        const char* name;
        int dialect;
        host::SymbolGeometry geometry;
    } hostile[] = {
        {"width_nan", 1, {1, nan, 0, 1}},
        {"width_signaling_nan", 1, {1, signalingNan, 0, 1}},
        {"height_infinite", 1, {1, 0, inf, 1}},
        {"width_minus_infinity", 2, {1, -inf, 0, 1}},
        {"product_overflows", 1, {1e300, 1e6, 0, 1}},
        {"resolution_huge", 1, {1e308, 0, 0, 1e-300}},
        {"resolution_nan", 1, {nan, 0, 0, 1}},
        {"resolution_signaling_nan", 2, {signalingNan, 0, 0, 1}},
        {"resolution_infinite", 1, {inf, 0, 0, 1}},
        {"module_infinite", 2, {300, 0, 0, inf}},
        {"module_nan", 1, {300, 0, 0, nan}},
        {"module_zero_times_infinite_resolution", 1, {inf, 0, 0, 0}},
        {"module_denormal", 1, {300, 0, 0, denormal}},
        {"width_denormal", 1, {300, denormal, 0, 0.01}},
        {"width_negative_zero", 1, {300, -0.0, -0.0, 0.01}},
        {"width_beyond_32_bits", 1, {1, 3e9, 0, 1}},
        {"module_beyond_32_bits", 2, {300, 0, 0, 1e7}},
        {"dialect0_resolution_infinite", 0, {inf, 0, 0, 2}},
    };
    for (const auto& h : hostile) {
        all.push_back({h.name, host::buildDialectParams(h.dialect, h.geometry), "A"});
    }
    for (int k = 1; k <= 120; ++k) {
        // For k = 10 the width is 0.067, and 0.067 x 300 = 20.1: to nearest that is 20, rounded up
        // it is 21. Steps of 0.0017 move the product by 0.51 each time, so the fractions spread
        // over the whole pixel.
        const double inches = 0.0017 * k + 0.05;
        all.push_back({"sweep_" + std::to_string(k),
                       host::buildDialectParams(1 + k % 2, {300, inches, inches * 0.9, 0.0017 * k}),
                       "Hello 0123"});
    }
    return all;
}

struct Answer {
    // A failed generation leaves the sizes at 0 and the pixels empty, so two failures are equal
    // exactly when their codes are.
    std::int32_t code;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;

    // The defaulted comparison covers every member, so one differing byte of the image makes two
    // answers unequal.
    bool operator==(const Answer&) const = default;
};

class HostFloatingPointState : public LoadedEncoder,
                               public ::testing::WithParamInterface<FloatingPointState> {
protected:
    // One generate, and freeResult of its image, in the host's state.
    Answer answer(const Request& request, const FloatingPointState& state) {
        const SVXMessageRecord message{
            reinterpret_cast<const std::uint8_t*>(request.message.data()),
            static_cast<std::uint32_t>(request.message.size())};
        SVXImageRecord result{};
        Answer a{0, 0, 0, {}};
        const HostFloatingPoint host(state);
        EXPECT_TRUE(inEffect(state)) << request.name << ": " << state.name << " not loaded";
        const LeftState before = leftState();
        a.code =
            table().generate(encoder, request.params.records().data(),
                             static_cast<std::uint32_t>(request.params.size()), &message, &result);
        expectGivenBack(leftState(), before, request.name + " generate");
        if (a.code == SVX_OK) {
            a.width = result.width;
            a.height = result.height;
            a.pixels.assign(result.data, result.data + result.byteCount);
            const LeftState beforeFree = leftState();
            EXPECT_EQ(table().freeResult(encoder, &result), SVX_OK) << request.name;
            expectGivenBack(leftState(), beforeFree, request.name + " freeResult");
        }
        return a;
    }
};

TEST_P(HostFloatingPointState, EveryAnswerIsTheDefaultStatesAndTheHostKeepsItsState) {
    const FloatingPointState& state = GetParam();
    for (const Request& request : requests()) {
        // The reference answer comes from the same library in the same run, under the default
        // state, so no stored images are needed. What is checked is independence from the state,
        // not whether the image is right.
        const Answer expected = answer(request, defaultState);
        const Answer got = answer(request, state);
        // ADD_FAILURE does not stop the loop, so one run lists every request that differs. If the
        // code and size printed are the same on both sides, the difference is in the pixels.
        if (!(got == expected)) {
            ADD_FAILURE() << request.name << ": code " << got.code << ", " << got.width << " x "
                          << got.height << " under " << state.name << "; code " << expected.code
                          << ", " << expected.width << " x " << expected.height << " by default";
        }
    }
}

// The first state is defaultState itself. It compares the default with the default, so a failure
// there means that answers do not repeat, whatever the host's state.
INSTANTIATE_TEST_SUITE_P(HostStates, HostFloatingPointState, ::testing::ValuesIn(hostStates),
                         CaseName{});

} // namespace
} // namespace svx::test
