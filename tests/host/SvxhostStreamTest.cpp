// SPDX-License-Identifier: Apache-2.0
// svxhost batch over the fake plug-in as a running process: input streamed as it arrives, stops
// by signal, worker threads that cannot start, and the progress line on terminals of any width.
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace svx::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the tool against the fake plug-in and judges it by exit status, summary, standard error and
// the files it writes. Tests that act mid-run hold a ToolProcess, poll the output folder until
// images prove that work is under way, then write, signal or close the input and collect the
// result with wait. The others write an input file first and run the tool to its end. The
// ScratchFolder is made before the process, so it is removed after the process is gone.
const std::string fake = SVX_FAKE_PLUGIN_PATH;

// Hidden names are not counted, so a dot-named temporary does not pass for an image. A folder that
// does not exist yet gives 0 through the error code, which lets callers poll before the tool has
// made it.
std::size_t fileCount(const std::string& folder) {
    std::error_code ignored;
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        count += entry.path().filename().string().front() != '.';
    }
    return count;
}

// Waits up to ten seconds for the folder to hold at least count images.
bool awaitFiles(const std::string& folder, std::size_t count) {
    for (int i = 0; i < 1000; ++i) {
        if (fileCount(folder) >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SvxhostStream, ImagesAppearWhileTheInputIsStillOpen) {
    ScratchFolder folder;
    ToolProcess tool({"batch", "--plugin", fake, "-d", folder.file("out"), "--threads", "2"});
    ASSERT_TRUE(tool.write("first\n"));
    // The input is still open here, so an image can appear only if the tool handles a line without
    // waiting for the end of input.
    EXPECT_TRUE(awaitFiles(folder.file("out"), 1)) << "nothing written before the input ended";
    ASSERT_TRUE(tool.write("second\nthird\n"));
    tool.closeInput();
    const ToolRun run = tool.wait();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("batch: 3 symbols written"));
}

struct StopCase {
    const char* name;
    int signal;
    const char* signalName;
    // 128 plus the signal number, as shells report it: SIGINT is 2, so 130; SIGTERM is 15, so 143.
    // The tool must exit with this itself, because ToolProcess::wait gives -1 for a process the
    // signal killed.
    int status;
    std::vector<std::string> env;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostStopTest : public ::testing::TestWithParam<StopCase> {};

// Large images, so that writes are in progress when the signal comes: none may be left behind
// half-written or as a temporary, and every image that is there is whole.
TEST_P(SvxhostStopTest, SignalStopsCleanlyWithTheSummarySoFar) {
    ScratchFolder folder;
    std::vector<std::string> env = GetParam().env;
    env.push_back("SVX_FAKE_SIDE=2000");
    ToolProcess tool(
        {"batch", "--plugin", fake, "-d", folder.file("out"), "--threads", "4", "--format", "png"},
        env);
    // 400 lines of 2 bytes are 800 bytes, little enough for the pipe to take in one write. The
    // input stays open until after wait, so the signal is what ends the run, not the end of input.
    std::string lines;
    for (int i = 0; i < 400; ++i) {
        lines += "m\n";
    }
    ASSERT_TRUE(tool.write(lines));
    ASSERT_TRUE(awaitFiles(folder.file("out"), 2));
    tool.signal(GetParam().signal);
    const ToolRun run = tool.wait();
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_THAT(run.out,
                StartsWith(std::string("batch: stopped by ") + GetParam().signalName + ": "));
    EXPECT_THAT(run.out, HasSubstr(" written to " + folder.file("out") + ", 0 failed"));
    EXPECT_THAT(run.err, IsEmpty());
    std::size_t images = 0;
    for (const auto& entry : fs::directory_iterator(folder.file("out"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_THAT(name, ::testing::Not(StartsWith("."))) << "a temporary was left";
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
        // A PNG ends with the IEND chunk, whose last 8 bytes are the 4-byte type and a 4-byte CRC,
        // so the type starts 8 bytes before the end.
        EXPECT_EQ(content.substr(content.size() - 8, 4), "IEND") << name << " is not whole";
        ++images;
    }
    EXPECT_THAT(run.out, StartsWith(std::string("batch: stopped by ") + GetParam().signalName +
                                    ": " + std::to_string(images) + " symbol"));
    // Lines are written out of order across the threads, so the first not written is at most
    // one past the images there, and a line some image was not written for.
    const std::smatch resume = [&] {
        std::smatch match;
        std::regex_search(run.out, match,
                          std::regex("; first input line not written: ([0-9]+)\n$"));
        return match;
    }();
    ASSERT_FALSE(resume.empty()) << run.out;
    const std::size_t line = std::stoul(resume[1]);
    EXPECT_LE(line, images + 1);
    char name[32];
    std::snprintf(name, sizeof name, "symbol-%06zu.png", line);
    EXPECT_FALSE(fs::exists(folder.file("out/") + name)) << name;
    EXPECT_LT(images, 200u) << "the stop waited for the queued messages";
}

const StopCase stopCases[] = {
    {"Interrupt", SIGINT, "SIGINT", 130, {}},
    {"Terminate", SIGTERM, "SIGTERM", 143, {}},
    {"HangUp", SIGHUP, "SIGHUP", 129, {}},
    {"Quit", SIGQUIT, "SIGQUIT", 131, {}},
    {"InterruptWithoutUnnamedTemporaries", SIGINT, "SIGINT", 130,
     withFaultShim({"SVX_SHIM_NO_TMPFILE=1"})},
    {"TerminateWithoutUnnamedTemporaries", SIGTERM, "SIGTERM", 143,
     withFaultShim({"SVX_SHIM_NO_TMPFILE=1"})},
    {"HangUpWithoutUnnamedTemporaries", SIGHUP, "SIGHUP", 129,
     withFaultShim({"SVX_SHIM_NO_TMPFILE=1"})},
    {"QuitWithoutUnnamedTemporaries", SIGQUIT, "SIGQUIT", 131,
     withFaultShim({"SVX_SHIM_NO_TMPFILE=1"})},
};

INSTANTIATE_TEST_SUITE_P(Stops, SvxhostStopTest, ::testing::ValuesIn(stopCases), CaseName{});

// A shell starts its background jobs with SIGINT ignored; the batch leaves it so.
TEST(SvxhostStop, InterruptIgnoredAtStartStaysIgnored) {
    ScratchFolder folder;
    ToolProcess tool({"batch", "--plugin", fake, "-d", folder.file("out")}, {}, true);
    ASSERT_TRUE(tool.write("first\n"));
    ASSERT_TRUE(awaitFiles(folder.file("out"), 1));
    // Sent after the first image, when start-up is over. Had the tool replaced the ignored action
    // with a handler of its own, the run would stop here with 130 instead of going on to the
    // second line.
    tool.signal(SIGINT);
    ASSERT_TRUE(tool.write("second\n"));
    tool.closeInput();
    const ToolRun run = tool.wait();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("batch: 2 symbols written"));
}

// One limit on thread creation and the texts it must lead to. The main thread counts in the
// summary when it does the work alone, so 0 started still reads as 1 thread.
struct ThreadCase {
    const char* name;
    const char* started; // threads the system lets start
    const char* report;  // the line on standard error
    const char* threads; // in the summary
    friend void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostThreadTest : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(SvxhostThreadTest, BatchGoesOnWithTheThreadsThatStarted) {
    ScratchFolder folder;
    std::string lines;
    for (int i = 0; i < 2000; ++i) {
        lines += "m\n";
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool opens it.
    std::ofstream(folder.file("in.txt")) << lines;
    const ToolRun run =
        runTool({"batch", "--plugin", fake, "--input", folder.file("in.txt"), "-d",
                 folder.file("out"), "--threads", "8", "--format", "pbm"},
                withFaultShim({std::string("SVX_SHIM_THREADS=") + GetParam().started}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, std::string("svxhost: ") + GetParam().report + "\n");
    EXPECT_THAT(run.out,
                StartsWith("batch: 2000 symbols written to " + folder.file("out") + ", 0 failed"));
    EXPECT_THAT(run.out, HasSubstr(std::string(" on ") + GetParam().threads + "\n"));
    EXPECT_EQ(fileCount(folder.file("out")), 2000u);
}

const ThreadCase threadCases[] = {
    {"SomeStart", "3",
     "started 3 of 8 worker threads (Resource temporarily unavailable); going on with those",
     "3 threads"},
    {"NoneStart", "0",
     "started 0 of 8 worker threads (Resource temporarily unavailable); going on with the main "
     "thread alone",
     "1 thread"},
};

INSTANTIATE_TEST_SUITE_P(Threads, SvxhostThreadTest, ::testing::ValuesIn(threadCases), CaseName{});

class SvxhostTerminalTest : public ::testing::TestWithParam<int> {};

// Under a pseudo-terminal of the given width (script(1) from util-linux): every redraw of the
// bar fits in one line less its last column, and the bar is cleared before the summary.
TEST_P(SvxhostTerminalTest, ProgressFitsTheWidthAndIsClearedBeforeTheSummary) {
    if (std::system("command -v script >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no script(1) to make a terminal";
    }
    ScratchFolder folder;
    std::string lines;
    for (int i = 0; i < 4000; ++i) {
        lines += "m\n";
    }
    std::ofstream(folder.file("in.txt")) << lines;
    // The redirection stands outside script's quoted command, so the tool still writes to the
    // pseudo-terminal while script's copy lands in the file. stty sets the width before the tool
    // starts, and -e makes script exit with the command's status, which the check below relies on.
    const std::string command = "script -qec \"stty cols " + std::to_string(GetParam()) +
                                "; '" SVXHOST_PATH "' batch --plugin '" + fake + "' --input '" +
                                folder.file("in.txt") + "' -d '" + folder.file("out") +
                                "' --format pbm --threads 1\" /dev/null >'" +
                                folder.file("terminal") + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    std::ifstream in(folder.file("terminal"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(text, HasSubstr("\r\033[Kbatch: 4000 symbols written"));
    std::size_t redraws = 0;
    // A redraw is a carriage return, the bar's text and an erase sequence. A return with the erase
    // right behind it only clears, and one with no erase after it is no redraw; both are skipped.
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
        const std::size_t end = text.find("\033[K", at);
        if (end == std::string::npos || end == at + 1) {
            continue;
        }
        const std::string line = text.substr(at + 1, end - at - 1);
        // At width 20 a bar may have 19 characters. The size is in bytes, which equals columns
        // while the bar is plain ASCII.
        EXPECT_LT(static_cast<int>(line.size()), GetParam()) << line;
        // Refuses a bare "0:00 left" but lets "10:00 left" and "1:00:00 left" pass, since there a
        // digit comes before the matching part.
        EXPECT_THAT(line, ::testing::Not(::testing::ContainsRegex("(^|[^0-9:])0:00 left")));
        ++redraws;
    }
    // Without this, output with no bar at all would pass the loop unchecked.
    EXPECT_GT(redraws, 0u) << "no progress drawn";
}

INSTANTIATE_TEST_SUITE_P(Widths, SvxhostTerminalTest, ::testing::Values(20, 45, 80, 200));

} // namespace
} // namespace svx::test
