// SPDX-License-Identifier: Apache-2.0
// svxhost batch as a subprocess over the fake plug-in: failures per message, inputs, folders.
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <sys/wait.h>

namespace svx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs the svxhost program as a separate process and judges it by what a user sees: exit status,
// both output streams and the files left behind. Each test writes its input into a scratch folder,
// runs the tool with "out" below that folder as the target, and lists the results. The statuses
// expected here are 0 for success, 2 for bad arguments, 4 for a failure to write that ends the
// run, 5 for unreadable or malformed input, 6 for a failed check in a single encode, and 8 for a
// batch in which some messages failed.
const std::string fake = SVX_FAKE_PLUGIN_PATH;

class SvxhostBatchTest : public ::testing::Test {
protected:
    // Writes the content byte for byte, so carriage returns and zero bytes arrive unchanged, and
    // returns the path. The stream is a temporary that closes at the end of its statement, before
    // the tool is started.
    std::string input(const std::string& name, const std::string& content) {
        std::ofstream(folder_.file(name), std::ios::binary) << content;
        return folder_.file(name);
    }
    ToolRun batch(std::vector<std::string> args) {
        args.insert(args.begin(), {"batch", "--plugin", fake});
        return runTool(args);
    }
    // Lists everything in the output folder, including subfolders and any leftover temporary file,
    // and sorts it because directory order is unspecified. The folder has to exist: iterating over
    // a missing one throws.
    std::vector<std::string> outputs() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.file("out"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    ScratchFolder folder_;
};

TEST_F(SvxhostBatchTest, FailingMessagesAreReportedByLineAndTheRestWritten) {
    const std::string in = input("in.txt", "first\n!9\nbad\\q\nfourth\r\n!10\n");
    const ToolRun run = batch({"--input", in, "-d", folder_.file("out"), "--threads", "3"});
    EXPECT_EQ(run.status, 8);
    // Each line is looked for separately, since three threads may report their failures in any
    // order.
    EXPECT_THAT(run.err, HasSubstr("svxhost: line 2: the message is too long for any square "
                                   "Data Matrix symbol (code 9)\n"));
    EXPECT_THAT(run.err, HasSubstr("svxhost: line 3: bad escape"));
    EXPECT_THAT(run.err, HasSubstr("svxhost: line 5: the requested image is too small"));
    EXPECT_THAT(run.out, HasSubstr("batch: 2 symbols written to " + folder_.file("out") +
                                   ", 3 failed (ERR_IMAGE_TOO_SMALL (code 10): 1; "
                                   "ERR_MESSAGE_TOO_BIG (code 9): 1; invalid input: 1)"));
    EXPECT_THAT(run.out, ::testing::ContainsRegex("symbols per second on [1-3] threads?\n"))
        << "the threads that encoded a message, of three";
    // The number in a file name is the input line and not a running count, so the failed lines
    // leave gaps.
    EXPECT_THAT(outputs(), ElementsAre("symbol-000001.png", "symbol-000004.png"));
}

TEST_F(SvxhostBatchTest, AllGoodIsExitZeroWithNamesFromThePattern) {
    // Four messages: the empty third line is one, and so is the last line without a line end.
    const std::string in = input("in.txt", "a\nb\n\nd");
    const ToolRun run =
        batch({"--input", in, "-d", folder_.file("out"), "--name", "label-%03d-100%%.pbm"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty()) << "no progress bar when stderr is no terminal";
    EXPECT_THAT(outputs(), ElementsAre("label-001-100%.pbm", "label-002-100%.pbm",
                                       "label-003-100%.pbm", "label-004-100%.pbm"));
}

TEST_F(SvxhostBatchTest, MessagesFromStandardInput) {
    const std::string in = input("in.txt", "x\ny\n");
    // Without --input the messages come from standard input, which the last argument connects to
    // the file.
    const ToolRun run =
        runTool({"batch", "--plugin", fake, "-d", folder_.file("out"), "-q"}, {}, in);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(outputs(), ElementsAre("symbol-000001.png", "symbol-000002.png"));
}

TEST_F(SvxhostBatchTest, CsvNamesFilesAndRefusesUnsafeOrRepeatedNames) {
    const std::string in = input("in.csv", "name,message\n"
                                           "a.png,\"quoted, with \"\"quotes\"\"\"\n"
                                           "b.svg,\"two\nlines\"\n"
                                           "../escape.png,x\n"
                                           "a.png,again\n"
                                           "c.gif,y\n"
                                           "short\n");
    const ToolRun run =
        batch({"--csv", "--input", in, "--name-column", "name", "-d", folder_.file("out")});
    EXPECT_EQ(run.status, 8);
    EXPECT_THAT(run.err, HasSubstr("line 5: file name '../escape.png' is not a plain name"));
    // The first record keeps the name, and the later one fails instead of overwriting its image.
    EXPECT_THAT(run.err, HasSubstr("line 6: file name 'a.png' already used by line 2"));
    EXPECT_THAT(run.err, HasSubstr("line 7: cannot tell the image format of 'c.gif'"));
    EXPECT_THAT(run.err, HasSubstr("line 8: the record has 1 field, fewer"));
    EXPECT_THAT(outputs(), ElementsAre("a.png", "b.svg"));
}

struct BadInputCase {
    const char* name;
    // The paths are known only once the scratch folder exists, so the table uses these words and
    // the test swaps them in. An argument that starts with UNDER-FILE becomes a path below a
    // regular file, where no folder can be made.
    std::vector<std::string> args; // IN is the input file, OUT the output folder
    std::string content;
    int status;
    const char* message;
    friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

// Takes its parameter through WithParamInterface because the test base class already comes from
// the batch fixture; TestWithParam would bring in a second one.
class SvxhostBatchInputTest : public SvxhostBatchTest,
                              public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(SvxhostBatchInputTest, RefusedBeforeAnyImageIsWritten) {
    const std::string in = input("in", GetParam().content);
    std::ofstream(folder_.file("plain")) << "a file";
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        arg = arg == "IN" ? in : arg == "OUT" ? folder_.file("out") : arg;
        if (arg.rfind("UNDER-FILE", 0) == 0) {
            arg = folder_.file("plain/out");
        }
    }
    const ToolRun run = batch(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    // A fault found after the header, as the input streams, may leave the folder made, empty.
    std::vector<std::string> entries = folder_.entries();
    // Checked first because the cases refused early never make the folder, and listing it would
    // throw. An empty one is then taken off the list, so both outcomes meet the same expectation
    // below.
    if (std::filesystem::is_directory(folder_.file("out"))) {
        EXPECT_THAT(outputs(), IsEmpty());
        std::erase(entries, "out");
    }
    EXPECT_THAT(entries, ElementsAre("in", "plain"));
}

// The status tells the kinds of fault apart: 5 for the input, 4 for the output folder and 2 for
// the arguments. A quote that is never closed is reported at the line where it opens, 2, and not
// at the end of the file. The header with a zero byte gives its length of 10, since a plain
// literal would stop after the first letter.
const BadInputCase badInputCases[] = {
    {"UnreadableInput",
     {"--input", "/nonexistent/in.txt", "-d", "OUT"},
     "",
     5,
     "cannot read /nonexistent/in.txt"},
    {"InputIsAFolder", {"--input", "/", "-d", "OUT"}, "", 5, "cannot read /"},
    {"UnwritableFolder", {"--input", "IN", "-d", "UNDER-FILE"}, "a\n", 4, "cannot write into"},
    {"UnclosedCsvQuote",
     {"--csv", "--input", "IN", "-d", "OUT"},
     "message\n\"open\n\n",
     5,
     "line 2: quoted field never closed"},
    {"TextAfterCsvQuote",
     {"--csv", "--input", "IN", "-d", "OUT"},
     "message\n\"a\"b\n",
     5,
     "line 2: text after a closing quote"},
    {"MissingCsvColumn",
     {"--csv", "--input", "IN", "-d", "OUT"},
     "code,file\n1,a.png\n",
     5,
     "no column 'message' in the header (code, file)"},
    {"ControlBytesOfTheHeaderAreEscaped",
     {"--csv", "--input", "IN", "-d", "OUT"},
     "co\x1b[2Jde,bell\x07\n1,2\n",
     5,
     "no column 'message' in the header (co\\x1B[2Jde, bell\\x07)\n"},
    {"NulInTheHeaderIsEscapedAndCutsNothing",
     {"--csv", "--input", "IN", "-d", "OUT", "--message-column", "m"},
     std::string("a\0b,c\n1,2\n", 10),
     5,
     "no column 'm' in the header (a\\x00b, c)\n"},
    {"PatternWithoutNumber",
     {"--input", "IN", "-d", "OUT", "--name", "same.png"},
     "a\n",
     2,
     "needs one number"},
    {"PatternWithFolder",
     {"--input", "IN", "-d", "OUT", "--name", "sub/%d.png"},
     "a\n",
     2,
     "plain file name"},
    {"PatternWithTwoNumbers",
     {"--input", "IN", "-d", "OUT", "--name", "%d-%d.png"},
     "a\n",
     2,
     "more than one number"},
    {"NoFolder", {"--input", "IN"}, "a\n", 2, "--output-dir is required"},
};

INSTANTIATE_TEST_SUITE_P(BadInputs, SvxhostBatchInputTest, ::testing::ValuesIn(badInputCases),
                         CaseName{});

// Under a pseudo-terminal (script(1) from util-linux): the bar, drawn with a rate while the
// fake plug-in holds the second message for a second (several redraws), then cleared before the
// summary. The bar's layout is ProgressBarTest's business.
TEST_F(SvxhostBatchTest, ProgressBarOnATerminalIsClearedBeforeTheSummary) {
    if (std::system("command -v script >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no script(1) to make a terminal";
    }
    // The -e option makes script return the tool's own exit status, which is checked below, and -c
    // takes the command as one string. The typescript goes to /dev/null, and what the terminal
    // showed is captured from script's standard output. With one thread, the first message is
    // finished before the slow one starts, so there is a rate to draw.
    const std::string command = "script -qec \"'" SVXHOST_PATH "' batch --plugin '" + fake +
                                "' --input '" + input("in.txt", "m\n~1000\nm\n") + "' -d '" +
                                folder_.file("out") + "' --format pbm --threads 1\" /dev/null >'" +
                                folder_.file("terminal") + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    std::ifstream in(folder_.file("terminal"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // No carriage return may come between the bar and the rate, so both have to be part of the
    // same redraw.
    EXPECT_THAT(text, ::testing::ContainsRegex("\r\\[[# ]+\\][^\r]* [0-9]+/s"));
    // The carriage return goes back to the start of the line and the escape sequence erases to its
    // end, directly before the summary, so no piece of the bar is left beside it.
    EXPECT_THAT(text, HasSubstr("\r\033[Kbatch: 3 symbols written"));
}

// The parameter is the number of good records before the malformed one.
class SvxhostBatchCsvFaultTest : public SvxhostBatchTest,
                                 public ::testing::WithParamInterface<int> {};

// The fault may sit in the chunk of input that also holds the header and the records before it,
// or in a later chunk: either way those records are written and the summary printed.
TEST_P(SvxhostBatchCsvFaultTest, RecordsBeforeAMalformedOneAreWritten) {
    std::string csv = "message\n";
    for (int i = 0; i < GetParam(); ++i) {
        csv += "m\n";
    }
    csv += "\"a\"b\n";
    const ToolRun run = batch(
        {"--csv", "--input", input("in.csv", csv), "-d", folder_.file("out"), "--format", "pbm"});
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "svxhost: " + folder_.file("in.csv") + " line " +
                           std::to_string(GetParam() + 2) + ": text after a closing quote\n");
    // The malformed record ends the run with its own error line and is not counted among the
    // failed messages.
    EXPECT_THAT(run.out,
                ::testing::StartsWith("batch: " + std::to_string(GetParam()) +
                                      (GetParam() == 1 ? " symbol" : " symbols") + " written to " +
                                      folder_.file("out") + ", 0 failed"));
    EXPECT_EQ(outputs().size(), static_cast<std::size_t>(GetParam()));
}

// From one record to about 100 kB of input, as each record takes two bytes.
INSTANTIATE_TEST_SUITE_P(RecordsBefore, SvxhostBatchCsvFaultTest,
                         ::testing::Values(1, 10000, 50000));

struct HaltCase {
    const char* name;
    // Settings for the fault shim, which makes chosen file operations of the tool fail.
    std::vector<std::string> env;
    const char* reason;  // the system's, in the one error line
    std::size_t written; // images before the failure
    friend void PrintTo(const HaltCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostBatchHaltTest : public SvxhostBatchTest,
                             public ::testing::WithParamInterface<HaltCase> {};

// A write failure that every further image would meet ends the batch at once: one line for it,
// the summary so far with where to resume, status 4, and no half-written file or temporary.
TEST_P(SvxhostBatchHaltTest, RepeatingWriteFailureStopsTheBatch) {
    std::string lines;
    // Far more messages than any case writes, so a batch that carried on would show it in the
    // error text and the counts.
    for (int i = 0; i < 5000; ++i) {
        lines += "m\n";
    }
    // One thread makes the number of images before the failure exact; with more, others could
    // still be finishing theirs.
    const ToolRun run = runTool({"batch", "--plugin", fake, "--input", input("in.txt", lines), "-d",
                                 folder_.file("out"), "--threads", "1"},
                                withFaultShim(GetParam().env));
    EXPECT_EQ(run.status, 4);
    // The first file that fails is the one after those written, padded to six digits: with 3
    // written, five zeros and a 4 give symbol-000004.png.
    const std::string first = folder_.file(
        "out/symbol-" + std::string(6 - std::to_string(GetParam().written + 1).size(), '0') +
        std::to_string(GetParam().written + 1) + ".png");
    // The whole error text is compared, so a second line for any later image would fail the test.
    EXPECT_EQ(run.err, "svxhost: cannot write " + first + ": " + GetParam().reason +
                           "; stopping the batch, since every further image would fail the same "
                           "way\n");
    EXPECT_THAT(run.out, ::testing::StartsWith("batch: stopped by a write failure: " +
                                               std::to_string(GetParam().written)));
    EXPECT_THAT(run.out, HasSubstr(", 0 failed; "));
    // Input lines and images run in step here, so the place to resume is the number written plus
    // one.
    EXPECT_THAT(run.out, ::testing::EndsWith("; first input line not written: " +
                                             std::to_string(GetParam().written + 1) + "\n"));
    EXPECT_EQ(outputs().size(), GetParam().written) << "and no temporary";
}

// In the cases that limit file creation, the count allowed is one more than the images expected,
// because the probe uses one: 4 creations leave 3 images, and 1 leaves none. The cases with a full
// disk count images directly.
const HaltCase haltCases[] = {
    {"DiskFull", {"SVX_SHIM_DISK_FULL=1"}, "No space left on device", 0},
    {"DiskFillsUp", {"SVX_SHIM_FULL_AFTER=3"}, "No space left on device", 3},
    {"DiskFullWithoutUnnamedTemporaries",
     {"SVX_SHIM_FULL_AFTER=3", "SVX_SHIM_NO_TMPFILE=1"},
     "No space left on device",
     3},
    // The first file made is the batch's probe of the folder, before any image.
    {"ReadOnlyFileSystem",
     {"SVX_SHIM_CREATE_ERRNO=30", "SVX_SHIM_CREATES_OK=4"},
     "Read-only file system",
     3},
    {"FolderGone",
     {"SVX_SHIM_CREATE_ERRNO=2", "SVX_SHIM_CREATES_OK=1"},
     "No such file or directory",
     0},
    {"InputOutputError",
     {"SVX_SHIM_CREATE_ERRNO=5", "SVX_SHIM_CREATES_OK=2"},
     "Input/output error",
     1},
};

INSTANTIATE_TEST_SUITE_P(Halts, SvxhostBatchHaltTest, ::testing::ValuesIn(haltCases), CaseName{});

// A failure of one file's own (a folder in its place) is that message's, and the batch goes on.
TEST_F(SvxhostBatchTest, FailureOfOneFileLeavesTheOthers) {
    // Makes the output folder too, with a folder where the second image should go; a file cannot
    // replace it.
    std::filesystem::create_directories(folder_.file("out/b.png"));
    const std::string in = input("in.csv", "file,message\na.png,x\nb.png,y\nc.png,z\n");
    const ToolRun run = batch({"--csv", "--input", in, "--name-column", "file", "-d",
                               folder_.file("out"), "--threads", "1"});
    // Status 8 and not 4: the failure counts against one message and does not stop the batch.
    EXPECT_EQ(run.status, 8);
    EXPECT_THAT(run.err, HasSubstr("line 3: cannot write " + folder_.file("out/b.png")));
    // The b.png listed here is the folder made above, still in place.
    EXPECT_THAT(outputs(), ElementsAre("a.png", "b.png", "c.png"));
}

struct DefaultNameCase {
    const char* name;
    std::vector<std::string> args;
    const char* file;
    friend void PrintTo(const DefaultNameCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostDefaultNameTest : public SvxhostBatchTest,
                               public ::testing::WithParamInterface<DefaultNameCase> {};

TEST_P(SvxhostDefaultNameTest, TakesTheExtensionOfTheFormat) {
    std::vector<std::string> args = {"--input", input("in.txt", "a\n"), "-d", folder_.file("out")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = batch(args);
    // Stops on a failed run, since the output folder might then be missing and could not be
    // listed.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(outputs(), ElementsAre(GetParam().file));
}

// The format name is accepted in any case shown here, and the extension comes out in lower case.
// Without a format the images are PNG.
const DefaultNameCase defaultNameCases[] = {
    {"NoFormat", {}, "symbol-000001.png"},
    {"Svg", {"--format", "svg"}, "symbol-000001.svg"},
    {"PbmInCapitals", {"--format", "PBM"}, "symbol-000001.pbm"},
};

INSTANTIATE_TEST_SUITE_P(DefaultNames, SvxhostDefaultNameTest,
                         ::testing::ValuesIn(defaultNameCases), CaseName{});

TEST_F(SvxhostBatchTest, CsvHeaderAfterAByteOrderMark) {
    // The literal is split after the mark because the f of "file" is a hexadecimal digit and would
    // be read as part of the last escape. If the mark were kept as text, the first column would
    // not be called "file" and --name-column would find nothing.
    const std::string in = input("in.csv", "\xEF\xBB\xBF"
                                           "file,message\r\nmarked.pbm,x\r\n");
    const ToolRun run =
        batch({"--csv", "--input", in, "--name-column", "file", "-d", folder_.file("out")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(outputs(), ElementsAre("marked.pbm"));
}

// A batch with nothing to encode names no thread as having encoded.
TEST_F(SvxhostBatchTest, HeaderWithoutRecordsWritesNothingOnNoThread) {
    const std::string in = input("in.csv", "message\n");
    const ToolRun run =
        batch({"--csv", "--input", in, "-d", folder_.file("out"), "--threads", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("batch: 0 symbols written to "));
    EXPECT_THAT(run.out, HasSubstr(" on 0 threads\n"));
    // The folder is made even though nothing goes into it.
    EXPECT_THAT(outputs(), IsEmpty());
}

TEST_F(SvxhostBatchTest, NamesWithControlCharactersAreRefusedAndShownEscaped) {
    const std::string in = input("in.csv", "file,message\n"
                                           "\"new\nline.png\",a\n"
                                           "tab\t.png,b\n"
                                           "escape\x1b"
                                           ".png,c\n"
                                           "delete\x7f"
                                           ".png,d\n"
                                           "fine.png,e\n");
    // One thread keeps the error lines in input order, which the exact comparison below depends
    // on.
    const ToolRun run = batch({"--csv", "--input", in, "--name-column", "file", "-d",
                               folder_.file("out"), "--threads", "1"});
    EXPECT_EQ(run.status, 8);
    // Control characters are printed as a backslash, x and two upper-case digits, so a name from
    // the input cannot break up the error line or send commands to the terminal.
    EXPECT_EQ(run.err,
              "svxhost: line 2: file name 'new\\x0Aline.png' is not a plain name in the folder\n"
              "svxhost: line 4: file name 'tab\\x09.png' is not a plain name in the folder\n"
              "svxhost: line 5: file name 'escape\\x1B.png' is not a plain name in the folder\n"
              "svxhost: line 6: file name 'delete\\x7F.png' is not a plain name in the folder\n");
    EXPECT_THAT(outputs(), ElementsAre("fine.png"));
}

struct PatternCase {
    const char* name;
    std::vector<std::string> args;
    // The error without its program prefix and without the hint that follows it; the test adds
    // both.
    std::string message;
    friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostPatternTest : public SvxhostBatchTest,
                           public ::testing::WithParamInterface<PatternCase> {};

// Refused before any input is read: the input here cannot even be opened.
TEST_P(SvxhostPatternTest, PatternThatCannotWorkIsRefusedFirst) {
    std::vector<std::string> args = {"--input", "/nonexistent/in.txt", "-d", folder_.file("out")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = batch(args);
    // Status 2 rather than 5 shows the order of the checks: had the input been opened first, its
    // absence would have been reported instead.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "svxhost: " + GetParam().message + "\nsvxhost: see 'svxhost batch --help'\n");
    // The output folder has not been made either.
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

const PatternCase patternCases[] = {
    {"NoExtension",
     {"--name", "label-%d"},
     "--name 'label-%d': no image format can be told from these names: end them in .png, .pbm "
     "or .svg, or give --format"},
    {"ExtensionAgainstFormat",
     {"--name", "%d.png", "--format", "svg"},
     "--name '%d.png': the names end in .png but --format is svg"},
    {"ControlCharacter",
     {"--name", "a\tb-%d.png"},
     "--name 'a\\x09b-%d.png': must be a plain file name of at most 255 bytes, without folders "
     "or control characters"},
    {"Delete",
     {"--name", "a\x7f-%d.png"},
     "--name 'a\\x7F-%d.png': must be a plain file name of at most 255 bytes, without folders "
     "or control characters"},
    {"TooLong",
     {"--name", std::string(240, 'n') + "%d.png"},
     "--name '" + std::string(240, 'n') +
         "%d.png': must be a plain file name of at most 255 bytes, without folders or control "
         "characters"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, SvxhostPatternTest, ::testing::ValuesIn(patternCases),
                         CaseName{});

struct StdinCase {
    const char* name;
    // Shell text placed after the command, here a redirection of standard input.
    std::string shellTail;
    const char* message;
    friend void PrintTo(const StdinCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostStdinTest : public SvxhostBatchTest,
                         public ::testing::WithParamInterface<StdinCase> {};

// A standard input that cannot be read must not pass for an empty one, which would end as a
// successful batch of no messages.
TEST_P(SvxhostStdinTest, UnreadableStandardInputIsAnInputFailure) {
    const ToolRun run =
        runToolShell({"batch", "--plugin", fake, "-d", folder_.file("out")}, GetParam().shellTail);
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, std::string("svxhost: ") + GetParam().message + "\n");
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// The first closes standard input, so reading has no descriptor to use. The second connects it to
// the root folder, which can be opened but not read, so the fault appears only at the first read.
const StdinCase stdinCases[] = {
    {"Closed", "<&-", "cannot read standard input: Bad file descriptor"},
    {"AFolder", "</", "cannot read standard input: Is a directory"},
};

INSTANTIATE_TEST_SUITE_P(Stdin, SvxhostStdinTest, ::testing::ValuesIn(stdinCases), CaseName{});

TEST_F(SvxhostBatchTest, FailedVerificationLeavesNoFile) {
    const std::string in = input("in.txt", "a\nb\n");
    const ToolRun run = batch({"--input", in, "-d", folder_.file("out"), "--verify"});
    EXPECT_EQ(run.status, 8);
    EXPECT_THAT(run.err, HasSubstr("line 1: verification failed"));
    // The fake's images do not pass the check, so both messages fail and are counted under one
    // reason.
    EXPECT_THAT(run.out, HasSubstr("(verification failed: 2)"));
    // The output folder exists but holds neither an image nor a temporary file.
    EXPECT_THAT(outputs(), IsEmpty());
}

// A single encode has a status of its own for a failed check, 6, where a batch counts it among its
// failed messages and ends with 8.
TEST_F(SvxhostBatchTest, EncodeVerifyFailureIsStatus6WithNoFile) {
    const ToolRun run = runTool(
        {"encode", "--plugin", fake, "--verify", "checkerboard", "-o", folder_.file("x.png")});
    EXPECT_EQ(run.status, 6);
    EXPECT_THAT(run.err, HasSubstr("svxhost: verification failed: "));
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

} // namespace
} // namespace svx::test
