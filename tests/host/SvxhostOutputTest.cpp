// SPDX-License-Identifier: Apache-2.0
// svxhost encode over the real plug-in: where the image goes (files, links, FIFOs, devices,
// standard output) and how failed writes end.
#include "host/tool/SvgRaster.h"
#include "tests/host/DecodedFile.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <thread>

namespace svx::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the tool as a subprocess on output paths of many kinds and checks both the image's bytes
// and what is left in the folder. Each parameter table feeds one TEST_P, which builds its
// arguments from the case, runs the tool and compares the exit status before looking at the files.
// Image checks go through decodeImageFile, so bytes captured from a FIFO or standard output are
// first saved to a scratch file. Target cases start by letting the case prepare the folder,
// because the path for -o depends on the folder made for that test.
struct TargetCase {
    const char* name;
    // Makes what the output path names in the folder and returns the path for -o.
    std::string (*prepare)(const ScratchFolder& folder);
    const char* written;           // the file that must hold the image afterwards
    const char* link;              // a link that must still be a link afterwards, or ""
    std::vector<std::string> left; // the folder's entries afterwards
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name where
    // it would otherwise dump the struct's raw bytes.
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostTargetTest : public ::testing::TestWithParam<TargetCase> {
protected:
    // GoogleTest builds a new fixture for each parameter, so files and links made by one case are
    // not there for the next.
    ScratchFolder folder_;
};

TEST_P(SvxhostTargetTest, ImageLandsInTheFileThePathNames) {
    const std::string output = GetParam().prepare(folder_);
    const ToolRun run = runTool({"encode", "Linked", "--format", "png", "-o", output});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(decodeImageFile(folder_.file(GetParam().written)), "Linked");
    // is_symlink looks at the entry itself and does not follow it, so a regular file renamed over
    // the link would fail here even though the image decodes.
    if (*GetParam().link != '\0') {
        EXPECT_TRUE(fs::is_symlink(folder_.file(GetParam().link))) << "the link was replaced";
    }
    // The lists hold the folder's top level: LinkToNothingYet names "sub" but not "sub/made.png",
    // which the decode above has already covered.
    EXPECT_EQ(folder_.entries(), GetParam().left) << "no temporary left, nothing else replaced";
}

const TargetCase targetCases[] = {
    {"NewFile",
     [](const ScratchFolder& f) { return f.file("new.png"); },
     "new.png",
     "",
     {"new.png"}},
    {"ExistingFileReplaced",
     [](const ScratchFolder& f) {
         // The old 5000 bytes are not an image, so the decode succeeds only if the tool's output
         // took their place. The temporary stream closes at the end of the statement, so the file
         // is complete before the tool starts.
         std::ofstream(f.file("old.png")) << std::string(5000, 'x');
         return f.file("old.png");
     },
     "old.png",
     "",
     {"old.png"}},
    {"LinkToAFile",
     [](const ScratchFolder& f) {
         std::ofstream(f.file("real.png")) << "old";
         fs::create_symlink("real.png", f.file("link.png"));
         return f.file("link.png");
     },
     "real.png",
     "link.png",
     {"link.png", "real.png"}},
    {"LinkToNothingYet",
     [](const ScratchFolder& f) {
         fs::create_directory(f.file("sub"));
         // The link dangles: its folder exists but made.png does not. The image has to be created
         // at the link's target, with the link left in place.
         fs::create_symlink("sub/made.png", f.file("link.png"));
         return f.file("link.png");
     },
     "sub/made.png",
     "link.png",
     {"link.png", "sub"}},
    {"ChainOfLinksAcrossFolders",
     [](const ScratchFolder& f) {
         fs::create_directory(f.file("a"));
         fs::create_directory(f.file("b"));
         // A relative link is resolved from the folder that holds it, not from the working
         // directory. Here start.png leads to a/first.png, then from a to ../b/second.png, then
         // from b to real.png, so the image must end in b/real.png.
         fs::create_symlink("../b/second.png", f.file("a/first.png"));
         fs::create_symlink("real.png", f.file("b/second.png"));
         fs::create_symlink("a/first.png", f.file("start.png"));
         return f.file("start.png");
     },
     "b/real.png",
     "start.png",
     {"a", "b", "start.png"}},
};

INSTANTIATE_TEST_SUITE_P(Targets, SvxhostTargetTest, ::testing::ValuesIn(targetCases), CaseName{});

TEST(SvxhostOutput, FifoIsWrittenIntoAndStaysAFifo) {
    ScratchFolder folder;
    const std::string fifo = folder.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO blocks until its other end is opened too, so the reader needs its own thread,
    // started before the tool. Its read ends when the writing end is closed.
    std::thread reader([&] { received = readFile(fifo); });
    const ToolRun run = runTool({"encode", "Through a FIFO", "--verify", "-o", fifo});
    // The join comes before the assertion: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable would terminate the program. It also makes it correct to read
    // the received bytes from this thread.
    reader.join();
    ASSERT_EQ(run.status, 0) << run.err;
    std::ofstream(folder.file("copy.png"), std::ios::binary) << received;
    EXPECT_EQ(decodeImageFile(folder.file("copy.png")), "Through a FIFO");
    struct stat status;
    // A temporary file renamed over the path would leave a regular file with a good image in it;
    // the file type tells the two apart.
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

struct StdoutCase {
    const char* name;
    std::vector<std::string> args;
    // Set for output that needs the SVG renderer to be read back; such a case is skipped when the
    // renderer is not built in.
    bool svg = false;
    friend void PrintTo(const StdoutCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostStdoutTest : public ::testing::TestWithParam<StdoutCase> {};

// The image is the whole of standard output; the summary goes to standard error.
TEST_P(SvxhostStdoutTest, ImageIsStandardOutput) {
    if (GetParam().svg && !host::svgRendererAvailable()) {
        GTEST_SKIP() << "built without librsvg, which reads SVG back";
    }
    std::vector<std::string> args = {"encode", "123456"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = runTool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Six digits pack into three codewords, which fit a 10 x 10 symbol. One module of quiet zone
    // on each side makes 12 modules, and at 3 pixels each that is 36.
    EXPECT_THAT(run.err, HasSubstr(": 36 x 36 pixels, symbol 10 x 10 modules"));
    ScratchFolder folder;
    // The same name without an extension serves PNG, PBM and SVG, so the format has to be told
    // from the content. Binary mode keeps the bytes as they came.
    std::ofstream(folder.file("out"), std::ios::binary) << run.out;
    EXPECT_EQ(decodeImageFile(folder.file("out")), "123456");
    EXPECT_TRUE(fs::is_symlink("/dev/stdout")) << "/dev/stdout was replaced";
}

// "-", /dev/stdout and /dev/fd/1 are three names for the same open descriptor, and each row must
// yield the same symbol.
const StdoutCase stdoutCases[] = {
    {"DashAsPng", {"--format", "png", "-o", "-"}},
    {"DashAsPbmVerified", {"--format", "pbm", "--verify", "-o", "-"}},
    {"DashAsSvg", {"--format", "svg", "-o", "-"}, true},
    {"DevStdout", {"--format", "png", "-o", "/dev/stdout"}},
    {"DevFdOne", {"--format", "pbm", "-o", "/dev/fd/1"}},
};

INSTANTIATE_TEST_SUITE_P(Stdout, SvxhostStdoutTest, ::testing::ValuesIn(stdoutCases), CaseName{});

// "-" has no extension to take a format from, unlike out.png, which other cases pass without
// --format. The run must stop with status 2 before it writes a byte of image.
TEST(SvxhostOutput, DashNeedsAFormat) {
    const ToolRun run = runTool({"encode", "x", "-o", "-"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "svxhost: -o -: name the image format with --format\n"
                       "svxhost: see 'svxhost encode --help'\n");
    EXPECT_THAT(run.out, IsEmpty());
}

struct WriteFailureCase {
    const char* name;
    std::vector<std::string> args; // OUT is a file in the scratch folder
    std::string shellTail;
    std::vector<std::string> env;
    int status;
    const char* message; // the whole of standard error
    friend void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostWriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {
protected:
    ScratchFolder folder_;
};

// Every failed write names what could not be written and the system's reason, fails the run,
// and leaves no file behind; a reader that closed the pipe ends it quietly.
TEST_P(SvxhostWriteFailureTest, FailsWithThePathAndTheReason) {
    std::vector<std::string> args = GetParam().args;
    std::string message = GetParam().message;
    for (std::string& arg : args) {
        // OUT is replaced only as a whole argument. The real path is known once the fixture
        // exists, so the static table cannot hold it.
        if (arg == "OUT") {
            arg = folder_.file("out.png");
        }
    }
    // Just the first OUT is replaced, which is enough for the table's messages. Messages about a
    // device or standard output have none and stay as written.
    const std::size_t at = message.find("OUT");
    if (at != std::string::npos) {
        message.replace(at, 3, folder_.file("out.png"));
    }
    // In the case with a pipe, head itself succeeds, so the expected 4 has to be the tool's own
    // status and not that of the pipeline's last command.
    const ToolRun run = runToolShell(args, GetParam().shellTail, GetParam().env);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, message);
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Writes to /dev/full fail with "No space left on device", and >&- starts the tool with standard
// output closed. In the pipe case, 3000 x 3000 pixels make 375 bytes a row, 1,125,000 in all. That
// is far more than a pipe buffers, so the tool is still writing when head leaves after 10 bytes.
const WriteFailureCase writeFailureCases[] = {
    {"FullDevice",
     {"encode", "x", "--format", "png", "-o", "/dev/full"},
     "",
     {},
     4,
     "svxhost: cannot write /dev/full: No space left on device\n"},
    {"FullDiskPng",
     {"encode", "x", "-o", "OUT"},
     "",
     withFaultShim({"SVX_SHIM_DISK_FULL=1"}),
     4,
     "svxhost: cannot write OUT: No space left on device\n"},
    {"FullDiskSvgWithoutUnnamedTemporaries",
     {"encode", "x", "--format", "svg", "-o", "OUT"},
     "",
     withFaultShim({"SVX_SHIM_DISK_FULL=1", "SVX_SHIM_NO_TMPFILE=1"}),
     4,
     "svxhost: cannot write OUT: No space left on device\n"},
    {"EncodeSummaryToFullStdout",
     {"encode", "x", "-o", "/dev/null", "--format", "png"},
     ">/dev/full",
     {},
     4,
     "svxhost: cannot write standard output: No space left on device\n"},
    {"BatchSummaryToFullStdout",
     {"batch", "--input", "/dev/null", "-d", "/tmp"},
     ">/dev/full",
     {},
     4,
     "svxhost: cannot write standard output: No space left on device\n"},
    {"InfoToFullStdout",
     {"info"},
     ">/dev/full",
     {},
     4,
     "svxhost: cannot write standard output: No space left on device\n"},
    {"ClosedStdout",
     {"info"},
     ">&-",
     {},
     4,
     "svxhost: cannot write standard output: Bad file descriptor\n"},
    {"ReaderClosedThePipe",
     {"encode", "x", "--width", "3000px", "--height", "3000px", "--format", "pbm", "-o", "-"},
     "| head -c 10 >/dev/null",
     {},
     4,
     ""},
};

INSTANTIATE_TEST_SUITE_P(WriteFailures, SvxhostWriteFailureTest,
                         ::testing::ValuesIn(writeFailureCases), CaseName{});

} // namespace
} // namespace svx::test
