// SPDX-License-Identifier: Apache-2.0
// Hostile sizes through the loaded plug-in: each must be refused with its code, at a cost
// bounded by what the host itself handed over.
//
// Each case runs in a child process that loads the plug-in, makes one warm-up generation,
// then the hostile one, and reports the code and how far the call raised the child's peak
// resident set. The bound is a correctness bound, not a timing: a plug-in that copies a
// message several times over, or allocates the image it is about to refuse, exceeds it by
// hundreds of megabytes.
#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/Plugin.h"
#include "host/PluginLibrary.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace svx::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentSetIsMeaningful = false; // the sanitizer's quarantine keeps freed blocks
#else
constexpr bool residentSetIsMeaningful = true;
#endif

constexpr std::int64_t megabyte = 1 << 20;

struct Case {
    const char* name;
    int dialect;
    host::SymbolGeometry geometry;
    std::size_t messageBytes; // letters A
    std::vector<std::int32_t> codes;
    std::int64_t maxGrowth; // bytes of peak resident set the call may add
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

struct Report {
    std::int32_t code = -1;
    std::int64_t growth = 0; // bytes
};

std::int64_t peakResident() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t{usage.ru_maxrss} * 1024;
}

// In the child: never returns.
[[noreturn]] void runChild(const Case& c, int out) {
    Report report;
    {
        host::PluginLibrary library(SVX_PLUGIN_PATH);
        const host::Plugin plugin(library.table());
        const host::Encoder encoder(library.table());
        const host::ParamListBuilder params = host::buildDialectParams(c.dialect, c.geometry);
        // The host's own copy of the message, every page touched.
        const std::vector<std::uint8_t> message(c.messageBytes, 'A');
        const host::ParamListBuilder warmUp = host::buildDialectParams(1, {300.0, 0.0, 0.0, 0.01});
        const std::uint8_t hello[] = {'H', 'i'};
        static_cast<void>(encoder.generate(warmUp.records(), hello));
        const std::int64_t before = peakResident();
        report.code = encoder.generate(params.records(), message).code;
        report.growth = peakResident() - before;
    }
    const ssize_t written = write(out, &report, sizeof report);
    _exit(written == sizeof report ? 0 : 3);
}

Report inChild(const Case& c) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        runChild(c, fds[1]);
    }
    close(fds[1]);
    Report report;
    const ssize_t got = read(fds[0], &report, sizeof report);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child died or failed, status " << status;
    EXPECT_EQ(got, static_cast<ssize_t>(sizeof report));
    return report;
}

class HostileSize : public ::testing::TestWithParam<Case> {};

TEST_P(HostileSize, IsRefusedWithItsCodeWithinBoundedMemory) {
    const Case& c = GetParam();
    const Report report = inChild(c);
    EXPECT_TRUE(std::find(c.codes.begin(), c.codes.end(), report.code) != c.codes.end())
        << "returned " << report.code;
    std::printf("%s: code %d, peak resident set grew by %.1f MB\n", c.name, report.code,
                static_cast<double>(report.growth) / megabyte);
    if (residentSetIsMeaningful) {
        EXPECT_LT(report.growth, c.maxGrowth);
    }
}

constexpr std::size_t hundredMegabytes = 100 * megabyte;

// clang-format off
const Case cases[] = {
    // One copy of the message is all a refusal may cost; the plug-in needs less.
    {"message_of_100_MB", 1, {300.0, 0.0, 0.0, 0.01}, hundredMegabytes,
     {SVX_ERR_MESSAGE_TOO_BIG}, 100 * megabyte},
    // 10^6 x 10^6 pixels: 125 GB of image, refused before anything is allocated.
    {"tera_pixel_image", 1, {1.0, 1e6, 1e6, 1.0}, 1,
     {SVX_ERR_WIDTH, SVX_ERR_HEIGHT}, 16 * megabyte},
    {"tera_pixel_image_dialect0", 0, {1000.0, 1000.0, 1000.0, 1.0}, 1,
     {SVX_ERR_WIDTH, SVX_ERR_HEIGHT}, 16 * megabyte},
    // A module of 2^31 - 1 pixels makes the default image side overflow 32 bits.
    {"module_of_int32_max_pixels", 0, {1.0, 0.0, 0.0, 2147483647.0}, 1,
     {SVX_ERR_WIDTH, SVX_ERR_HEIGHT}, 16 * megabyte},
    {"width_beyond_int32", 1, {1.0, 1e10, 0.0, 1.0}, 1, {SVX_ERR_WIDTH}, 16 * megabyte},
    {"height_beyond_int32", 1, {1.0, 0.0, 1e10, 1.0}, 1, {SVX_ERR_HEIGHT}, 16 * megabyte},
    // Rows that fit, but 2^28 bytes each: 100 of them pass 2^31 bytes.
    {"byte_count_beyond_int32", 1, {1.0, 2147483647.0, 100.0, 1.0}, 1,
     {SVX_ERR_WIDTH, SVX_ERR_HEIGHT}, 16 * megabyte},
    // The widest image there is, far too low for the symbol: refused by the quiet zone test.
    {"widest_image_too_low", 1, {1.0, 2147483647.0, 2.0, 1.0}, 1,
     {SVX_ERR_IMAGE_TOO_SMALL}, 16 * megabyte},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Robustness, HostileSize, ::testing::ValuesIn(cases), CaseName{});

} // namespace
} // namespace svx::test
