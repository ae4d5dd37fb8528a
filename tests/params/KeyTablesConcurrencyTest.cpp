// SPDX-License-Identifier: Apache-2.0
// Many first constructions at once: the key tables are built exactly once and read safely.
// Its own executable, so that these really are the first constructions in the process.
#include "params/EncoderGenParams.h"
#include "tests/params/HostRecords.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace svx::test {
namespace {

struct Seen {
    std::int32_t dialect = -1;
    double resolution = 0.0;
    double moduleWidth = 0.0;
    std::int32_t version = 0;
};

TEST(KeyTablesConcurrency, ManyFirstConstructionsAtOnceBuildThemOnce) {
    for (std::int32_t dialect = 0; dialect < 3; ++dialect) {
        ASSERT_TRUE(EncoderGenParams::keyTable(dialect).empty()) << "not a first use";
    }
    const HostRecords host{
        {integer("nCodeWordCol", 1), integer("nCodeWordRow", 1), real("XSymWidth", 0.01)}};
    const GenParamList list = host.list();

    constexpr int threadCount = 32;
    std::vector<Seen> seen(threadCount);
    std::atomic<int> waiting{threadCount};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                // Released together, so that the constructions overlap as much as they can.
                waiting.fetch_sub(1);
                while (waiting.load() > 0) {
                    std::this_thread::yield();
                }
                const EncoderGenParams reader(list);
                seen[t] = {reader.getDialect(), reader.getReal(GenParamId::Resolution),
                           reader.getReal(GenParamId::ModuleWidth),
                           reader.getInteger(GenParamId::Version)};
            });
        }
    }
    for (int t = 0; t < threadCount; ++t) {
        EXPECT_EQ(seen[t].dialect, 2) << "thread " << t;
        EXPECT_EQ(seen[t].resolution, 300.0) << "thread " << t;
        EXPECT_EQ(seen[t].moduleWidth, 0.01) << "thread " << t;
        EXPECT_EQ(seen[t].version, 1) << "thread " << t;
    }
    for (std::int32_t dialect = 0; dialect < 3; ++dialect) {
        EXPECT_EQ(EncoderGenParams::keyTable(dialect).size(), 11u) << "dialect " << dialect;
    }
}

} // namespace
} // namespace svx::test
