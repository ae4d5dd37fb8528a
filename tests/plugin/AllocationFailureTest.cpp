// SPDX-License-Identifier: Apache-2.0
// Exhausted memory at every allocation of a boundary call, provoked through the replaced global
// allocator: each failure gives its documented code, leaves the host's memory untouched and
// leaks nothing.
#include "host/DialectParams.h"
#include "tests/plugin/LoadedPlugin.h"
#include "tests/support/AllocationFaults.h"

namespace svx::test {
namespace {

// Under a tool that replaces the allocator itself (valgrind) no failure can be provoked.
template <class Base>
class WithAllocationFaults : public Base {
protected:
    void SetUp() override {
        if (!AllocationFaults::observable()) {
            GTEST_SKIP() << "the global allocator is not ours";
        }
    }
};

using FaultyEncoder = WithAllocationFaults<LoadedEncoder>;
using FaultyPlugin = WithAllocationFaults<LoadedPlugin>;

host::ParamListBuilder defaultSize() {
    return host::buildDialectParams(2, {300, 0, 0, 2.0 / 300});
}

// Fails the first, then the second, ... allocation of one generation until one runs through.
TEST_F(FaultyEncoder, EveryAllocationFailureOfAGenerationGives23AndLeavesNothing) {
    const host::ParamListBuilder params = defaultSize();
    SVXImageRecord warmUp{};
    ASSERT_EQ(generate(params, "Hello, World!", warmUp), SVX_OK); // builds the key tables
    table().freeResult(encoder, &warmUp);

    std::int64_t failAt = 0;
    for (;; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt) + " fails");
        SVXImageRecord result = sentinelRecord();
        const AllocationFaults faults(failAt);
        const std::int32_t code = generate(params, "Hello, World!", result);
        if (!faults.fired()) {
            ASSERT_EQ(code, SVX_OK);
            EXPECT_EQ(faults.live(), 1) << "exactly the block";
            table().freeResult(encoder, &result);
            break;
        }
        EXPECT_EQ(code, SVX_ERR_INTERNAL);
        EXPECT_TRUE(sameBytes(result, sentinelRecord()));
        EXPECT_EQ(faults.live(), 0);
    }
    EXPECT_EQ(failAt, 1) << "a generation allocates the block it hands out and nothing else";
}

// The first generation also builds the process-wide key tables; an interrupted build is taken
// up again by the next call.
TEST_F(FaultyEncoder, AllocationFailuresWhileTheKeyTablesAreBuiltAreRecoveredFrom) {
    const host::ParamListBuilder params = defaultSize();
    for (std::int64_t failAt = 0;; ++failAt) {
        SVXImageRecord result = sentinelRecord();
        const AllocationFaults faults(failAt);
        const std::int32_t code = generate(params, "A", result);
        if (!faults.fired()) {
            ASSERT_EQ(code, SVX_OK);
            table().freeResult(encoder, &result);
            break;
        }
        ASSERT_EQ(code, SVX_ERR_INTERNAL) << "allocation " << failAt;
        EXPECT_TRUE(sameBytes(result, sentinelRecord()));
    }
}

TEST_F(FaultyPlugin, CreatePluginGivesOneWhenItCannotAllocate) {
    {
        const AllocationFaults faults(0);
        EXPECT_EQ(table().createPlugin(nullptr), SVX_ERR_CREATE);
        EXPECT_TRUE(faults.fired());
    }
    std::uint32_t length = 0;
    EXPECT_EQ(table().getEncoderName(nullptr, 0, &length), SVX_ERR_INTERNAL) << "no plug-in";
}

TEST_F(FaultyPlugin, AFailedSecondPluginLeavesTheFirstCurrent) {
    ASSERT_EQ(table().createPlugin(nullptr), SVX_OK);
    {
        const AllocationFaults faults(0);
        EXPECT_EQ(table().createPlugin(nullptr), SVX_ERR_CREATE);
        EXPECT_EQ(faults.live(), 0);
    }
    std::uint32_t length = 0;
    EXPECT_EQ(table().getEncoderName(nullptr, 0, &length), SVX_OK);
}

// The companion is made first: its failure is unexpected (23) and leaves companionOut cleared
// and encoderOut untouched; the encoder's failure is a creation failure (1) that clears both.
TEST_F(FaultyPlugin, CreateEncoderReportsWhichObjectItCouldNotAllocate) {
    SVXEncoder* const staleEncoder = reinterpret_cast<SVXEncoder*>(std::uintptr_t{0x1234});
    SVXCompanion* const staleCompanion = reinterpret_cast<SVXCompanion*>(std::uintptr_t{0x5678});
    SVXEncoder* encoder = staleEncoder;
    SVXCompanion* companion = staleCompanion;
    {
        const AllocationFaults faults(0);
        EXPECT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, &companion),
                  SVX_ERR_INTERNAL);
        EXPECT_EQ(encoder, staleEncoder);
        EXPECT_EQ(companion, nullptr);
    }
    companion = staleCompanion;
    {
        const AllocationFaults faults(1);
        EXPECT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, &companion),
                  SVX_ERR_CREATE);
        EXPECT_TRUE(faults.fired());
        EXPECT_EQ(encoder, nullptr);
        EXPECT_EQ(companion, nullptr);
        EXPECT_EQ(faults.live(), 0) << "the companion was released";
    }
}

} // namespace
} // namespace svx::test
