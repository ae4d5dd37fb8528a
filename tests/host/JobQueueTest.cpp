// SPDX-License-Identifier: Apache-2.0
// The queue between a batch's reading thread and its workers: fair shares and its bounds.
#include "host/tool/JobQueue.h"

#include "tests/support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace svx::test {
namespace {

using namespace std::chrono_literals;

std::vector<host::BatchJob> jobs(std::size_t count, std::size_t messageBytes = 1) {
    std::vector<host::BatchJob> made(count);
    for (std::size_t i = 0; i < count; ++i) {
        made[i].line = i + 1;
        made[i].message.assign(messageBytes, 'm');
    }
    return made;
}

struct ShareCase {
    const char* name;
    std::size_t jobs;
    std::size_t workers;
    std::vector<std::size_t> shares; // what pop after pop takes
    friend void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }
};

class JobQueueShareTest : public ::testing::TestWithParam<ShareCase> {};

// Pops with no push in between, as workers that wake one after another: a small batch reaches
// every worker, and a large one travels in shares of at most 64.
TEST_P(JobQueueShareTest, EachPopTakesItsShareOfWhatWaits) {
    host::JobQueue queue(100000, 1 << 30, 64, GetParam().workers);
    std::vector<host::BatchJob> pushed = jobs(GetParam().jobs);
    ASSERT_TRUE(queue.push(pushed, 0ms));
    // Closing lets the loop end: what waits is still handed out, and the pop after the last job
    // returns false.
    queue.close();
    std::vector<std::size_t> shares;
    std::size_t nextLine = 1;
    // The same vector serves every pop, so pop has to replace its contents; if it appended, the
    // sizes would add up and the line numbers would repeat.
    for (std::vector<host::BatchJob> taken; queue.pop(taken);) {
        shares.push_back(taken.size());
        for (const host::BatchJob& job : taken) {
            EXPECT_EQ(job.line, nextLine++) << "in input order";
        }
    }
    EXPECT_EQ(shares, GetParam().shares);
}

// A share is the number waiting divided by the workers, rounded up and capped at 64. With 300 jobs
// on 4 workers, 75 is cut to 64, then 236 / 4 gives 59, and 177 / 4 = 44.25 gives 45. Each row's
// shares add up to its jobs.
const ShareCase shareCases[] = {
    {"SixtyOnFifteenWorkers", 60, 15, {4, 4, 4, 4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2,
                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"SixtyFiveOnTwo", 65, 2, {33, 16, 8, 4, 2, 1, 1}},
    {"ManyOnFourAreCapped", 300, 4, {64, 59, 45, 33, 25, 19, 14, 11, 8, 6, 4, 3, 3, 2, 1, 1, 1, 1}},
    {"OneWorkerTakesUpToTheCap", 100, 1, {64, 36}},
};

INSTANTIATE_TEST_SUITE_P(Shares, JobQueueShareTest, ::testing::ValuesIn(shareCases), CaseName{});

TEST(JobQueue, FullInJobsOrInBytesRefusesThePushUntilThereIsRoom) {
    // The limit is 2 jobs, yet a push of 3 into the empty queue goes in whole: the limit decides
    // whether a push may start, not how far it may go.
    host::JobQueue byCount(2, 1 << 20, 64, 1);
    std::vector<host::BatchJob> three = jobs(3);
    ASSERT_TRUE(byCount.push(three, 0ms)) << "taken whole while there is room";
    std::vector<host::BatchJob> one = jobs(1);
    EXPECT_FALSE(byCount.push(one, 0ms));
    EXPECT_EQ(one.size(), 1u) << "a refused push leaves its jobs";
    std::vector<host::BatchJob> taken;
    ASSERT_TRUE(byCount.pop(taken));
    EXPECT_TRUE(byCount.push(one, 0ms));

    host::JobQueue byBytes(100, 1000, 64, 1);
    // One message of 1000 bytes reaches the byte limit exactly, so a single further byte has to
    // wait although 99 places are free by count.
    std::vector<host::BatchJob> large = jobs(1, 1000);
    ASSERT_TRUE(byBytes.push(large, 0ms));
    std::vector<host::BatchJob> small = jobs(1);
    EXPECT_FALSE(byBytes.push(small, 0ms));
    ASSERT_TRUE(byBytes.pop(taken));
    EXPECT_TRUE(byBytes.push(small, 0ms));
}

TEST(JobQueue, DropDiscardsWhatWaitsAndNamesItsFirstLine) {
    host::JobQueue queue(100, 1 << 20, 2, 1);
    std::vector<host::BatchJob> five = jobs(5);
    ASSERT_TRUE(queue.push(five, 0ms));
    std::vector<host::BatchJob> taken;
    ASSERT_TRUE(queue.pop(taken));
    EXPECT_EQ(queue.drop(), 3u) << "lines 1 and 2 were taken";
    EXPECT_FALSE(queue.pop(taken));
    std::vector<host::BatchJob> late = jobs(1);
    EXPECT_FALSE(queue.push(late, 0ms)) << "closed";
    EXPECT_EQ(queue.drop(), 0u) << "nothing left";
}

} // namespace
} // namespace svx::test
