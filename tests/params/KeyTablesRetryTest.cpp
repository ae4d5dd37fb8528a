// SPDX-License-Identifier: Apache-2.0
// A first build of the key tables cut short by a failed allocation is completed by the next
// construction. Its own executable: it replaces operator new and needs the first construction.
#include "params/EncoderGenParams.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

// Counts down allocations while armed; the one that reaches zero fails.
long allocationsLeft = -1;

} // namespace

// The replacements pair malloc with free, which GCC cannot see once it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (allocationsLeft > 0 && --allocationsLeft == 0) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace svx::test {
namespace {

std::size_t entriesBuilt() {
    std::size_t n = 0;
    for (std::int32_t dialect = 0; dialect < 3; ++dialect) {
        n += EncoderGenParams::keyTable(dialect).size();
    }
    return n;
}

TEST(KeyTablesRetry, EachInterruptedBuildIsCompletedByTheNextConstruction) {
    ASSERT_EQ(entriesBuilt(), 0u) << "not a first use";
    const GenParamList empty(nullptr,
                             0); // copying it allocates nothing: every failure is in the build
    int failures = 0;
    bool sawPartialTables = false;
    std::size_t before = 0;
    for (long failAt = 1; failAt < 10000; ++failAt) {
        allocationsLeft = failAt;
        try {
            const EncoderGenParams reader(empty);
            allocationsLeft = -1;
            break;
        } catch (const std::bad_alloc&) {
            allocationsLeft = -1;
            ++failures;
            const std::size_t now = entriesBuilt();
            EXPECT_GE(now, before) << "an interrupted build removed entries";
            before = now;
            sawPartialTables = sawPartialTables || (now > 0 && now < 33);
        }
    }
    EXPECT_GT(failures, 1);
    EXPECT_TRUE(sawPartialTables) << "no failure fell inside the build";
    for (std::int32_t dialect = 0; dialect < 3; ++dialect) {
        EXPECT_EQ(EncoderGenParams::keyTable(dialect).size(), 11u) << "dialect " << dialect;
    }
    // Built now: further constructions build nothing, so they allocate nothing for the tables.
    allocationsLeft = 1;
    EXPECT_NO_THROW(EncoderGenParams reader(empty));
    allocationsLeft = -1;
    const EncoderGenParams reader(empty);
    EXPECT_EQ(reader.getDialect(), 1);
    EXPECT_EQ(reader.getInteger(GenParamId::Version), 1);
    EXPECT_EQ(EncoderGenParams::keyTable(1).at(GenParamId::ModuleWidth).defaultParam.getName(),
              "moduleWidth");
}

} // namespace
} // namespace svx::test
