// SPDX-License-Identifier: Apache-2.0
// The plug-in's answers over the digest corpus (bench/OutputDigest), against their recorded
// fingerprint: a change to encodation, placement or painting that alters any return code or any
// image bit fails here, on every platform the suite runs on.
#include "bench/OutputDigest.h"

#include "bench/PluginSession.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

// As scripts/bench --digest prints them; update only for a change meant to alter the output.
constexpr const char* expectedDigest =
    "catalog    217ae5d0a4c2767e\n"
    "digits     4816d06e8a365a3e\n"
    "c40        c3b6761690e9d5ff\n"
    "text       e5eed50213cd1e1c\n"
    "x12        e42d3398525a452d\n"
    "printable  09222164955fb58c\n"
    "mixed      0eb66b610bea9db6\n"
    "bytes      1e87b4dd0b22387c\n"
    "all        4fc43d133270b747 over 70450 generations\n"
    "wholebyte  7227321705467749 over 16908 generations at 4 "
    "and 8 px\n"
    "paths      9ea6ac3fba10ce56 over 15510 generations at 1 to 40 "
    "px\n";

TEST(OutputDigest, MatchesTheRecordedFingerprint) {
    const bench::PluginSession session(SVX_PLUGIN_PATH);
    EXPECT_EQ(bench::OutputDigest::text(session.table()), expectedDigest);
}

} // namespace
} // namespace svx::test
