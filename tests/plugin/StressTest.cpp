// SPDX-License-Identifier: Apache-2.0
// Tens of thousands of generate and freeResult calls, successes and failures mixed: every call
// answers as the first one did and nothing is left behind.
#include "host/DialectParams.h"
#include "tests/plugin/LoadedPlugin.h"
#include "tests/support/AllocationFaults.h"

#include <array>
#include <string>

namespace svx::test {
namespace {

// Drives one encoder through 30000 calls that cycle over a fixed list of good and bad requests,
// each carrying the return code it must give. Successful images wait in a small ring and are freed
// in batches, while failed calls must leave the result record untouched. At the end the allocation
// count must be back at zero.
struct Request {
    host::ParamListBuilder params;
    std::string message;
    std::int32_t code;
};

// The first request must succeed, since the warm-up call uses it.
std::vector<Request> mixedRequests() {
    std::vector<Request> requests;
    requests.push_back({host::buildDialectParams(1, {1, 0, 0, 1}), "A", SVX_OK});
    requests.push_back(
        {host::buildDialectParams(0, {300, 0.5, 0.5, 2}), "Stress test 0123456789", SVX_OK});
    // At one pixel per module "A" takes 12 pixels by default, so a width of 11 is one short.
    requests.push_back({host::buildDialectParams(1, {1, 11, 0, 1}), "A", SVX_ERR_IMAGE_TOO_SMALL});
    // 300 x 0.001 is 0.3, which rounds to a module of 0 pixels.
    requests.push_back({host::buildDialectParams(2, {300, 0, 0, 0.001}), "A", SVX_ERR_XSYMWIDTH});
    requests.push_back({host::buildDialectParams(1, {0.5, 0, 0, 1}), "A", SVX_ERR_RESOLUTION});
    requests.push_back({host::buildDialectParams(1, {1, 0, 0, 1}), std::string(5000, '\xB7'),
                        SVX_ERR_MESSAGE_TOO_BIG});
    requests.push_back({host::ParamListBuilder{}, "A", SVX_ERR_PARAMETER});
    requests.push_back(
        {host::buildDialectParams(2, {300, 0, 0, 3.0 / 300}), std::string(200, '\x7F'), SVX_OK});
    return requests;
}

TEST_F(LoadedEncoder, ThirtyThousandMixedCallsLeaveNothingAllocated) {
    const std::vector<Request> requests = mixedRequests();
    SVXImageRecord warmUp{};
    // Comes before the counter, so that anything a first call sets up and keeps stays out of the
    // count.
    ASSERT_EQ(generate(requests[0].params, "A", warmUp), SVX_OK);
    table().freeResult(encoder, &warmUp);

    // Images are kept for a few calls before they are freed, in a ring that allocates nothing.
    std::array<SVXImageRecord, 4> held{};
    std::size_t heldCount = 0;
    const AllocationFaults counting;
    for (int call = 0; call < 30000; ++call) {
        const Request& request = requests[static_cast<std::size_t>(call) % requests.size()];
        SVXImageRecord result = sentinelRecord();
        // The suffix varies the successful messages; failing requests keep theirs, so the cause of
        // the failure stays the same.
        const std::string message = request.message + std::to_string(call % 97);
        ASSERT_EQ(
            generate(request.params, request.code == SVX_OK ? message : request.message, result),
            request.code)
            << "call " << call;
        if (request.code != SVX_OK) {
            ASSERT_TRUE(sameBytes(result, sentinelRecord())) << "call " << call;
            continue;
        }
        // Frees all four only when a fifth image arrives. Three of the eight requests succeed,
        // giving 11250 images, so two are still held after the loop and are freed below.
        if (heldCount == held.size()) {
            for (const SVXImageRecord& record : held) {
                ASSERT_EQ(table().freeResult(encoder, &record), SVX_OK);
            }
            heldCount = 0;
        }
        held[heldCount++] = result;
    }
    for (std::size_t i = 0; i < heldCount; ++i) {
        table().freeResult(encoder, &held[i]);
    }
    if (AllocationFaults::observable()) {
        EXPECT_EQ(counting.live(), 0);
    }
}

} // namespace
} // namespace svx::test
