// SPDX-License-Identifier: Apache-2.0
// svxhost as a subprocess over the fake plug-in: every failure's message and exit status.
#include "host/ReturnCodes.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ImageFiles.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <svx/svx_interface.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace svx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test starts svxhost through runTool and compares its exit status, its two output streams
// and the files left in a scratch folder with what is expected. SVX_FAKE_* environment variables,
// passed per run, steer the fake plug-in into a given image size or failure. Most checks are table
// driven: a case struct carries arguments or environment plus the expected outcome, and one
// parameterised test walks the table. The tables copy this string while they are themselves being
// initialised, and that happens in order of declaration, so it must stay above them.
const std::string fake = SVX_FAKE_PLUGIN_PATH;

class SvxhostFakeTest : public ::testing::Test {
protected:
    // Runs encode on the fixed message "Hello" and returns the result unchecked, so callers can
    // expect success or failure. The output name also picks the image format, through its
    // extension.
    ToolRun encode(const std::string& output, const std::vector<std::string>& env = {}) {
        return runTool({"encode", "--plugin", fake, "Hello", "-o", output}, env);
    }
    // GoogleTest builds a new fixture object for each test, so a check on entries() sees what that
    // one test left behind.
    ScratchFolder folder_;
};

TEST_F(SvxhostFakeTest, InfoPrintsTheFiveIdentificationStrings) {
    const ToolRun run = runTool({"info", "--plugin", fake});
    EXPECT_EQ(run.status, 0) << run.err;
    // The newline inside each expected piece pins the end of the value: a version of 0.10 would
    // not pass for 0.1.
    EXPECT_THAT(run.out, HasSubstr("software name:       fake.software\n"));
    EXPECT_THAT(run.out, HasSubstr("encoder name:        Fake Encoder\n"));
    EXPECT_THAT(run.out, HasSubstr("encoder version:     0.1\n"));
    EXPECT_THAT(run.out, HasSubstr("plug-in description: A fake plug-in with canned answers\n"));
    EXPECT_THAT(run.out, HasSubstr("plug-in version:     0.2\n"));
    EXPECT_THAT(run.err, IsEmpty());
}

TEST_F(SvxhostFakeTest, WritesThePluginsPixelsAsPbmAndPng) {
    for (const char* name : {"out.pbm", "out.png"}) {
        // 13 is odd and no multiple of 8, so a format that packs eight pixels into a byte has to
        // end each row with a partly filled one. A mistake in that padding would shift the rows
        // below.
        const ToolRun run = encode(folder_.file(name), {"SVX_FAKE_SIDE=13"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The fake's picture is a plain checkerboard, not a Data Matrix symbol, so the tool
        // reports the pixels but no module size.
        EXPECT_EQ(run.out, folder_.file(name) +
                               ": 13 x 13 pixels, symbol size not recognised in the image\n");
        const std::optional<host::GrayImage> image = host::readImageFile(folder_.file(name));
        // The three assertions stop the test before the loops: an empty optional must not be
        // dereferenced, and a smaller image would be indexed past its end.
        ASSERT_TRUE(image.has_value()) << name;
        ASSERT_EQ(image->width, 13);
        ASSERT_EQ(image->height, 13);
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                // Pixels lie row by row from the top left. For x=2, y=1 the index is 1*13+2 = 15
                // and the sum 3 is odd, so white (255) is expected; x=0, y=0 gives black (0).
                ASSERT_EQ(image->pixels[static_cast<std::size_t>(y * 13 + x)],
                          (x + y) % 2 == 0 ? 0 : 255)
                    << name << " at " << x << "," << y;
            }
        }
    }
    // ElementsAre compares in order, so the names must come back sorted; a leftover temporary file
    // would fail here too.
    EXPECT_THAT(folder_.entries(), ElementsAre("out.pbm", "out.png"));
}

// One return code of the plug-in's generate step and the exit status that svxhost must turn it
// into.
struct CodeCase {
    const char* name;
    int code;
    // Written as a literal so that a changed mapping shows up here. Where messages below print the
    // code, the status is 10 more: code 9 gives 19 and code 23 gives 33.
    int status;
    // GoogleTest finds this overload by argument-dependent lookup; without it a failing case would
    // be printed as the raw bytes of the struct.
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that SvxhostFakeTest already has.
class SvxhostCodeTest : public SvxhostFakeTest, public ::testing::WithParamInterface<CodeCase> {};

// The code travels to the fake as decimal text in SVX_FAKE_GENERATE, so the failure comes after
// the plug-in and encoder were created, at the point where an image was due.
TEST_P(SvxhostCodeTest, GenerateFailureIsOneLineAndItsOwnStatusWithNoFile) {
    const ToolRun run =
        encode(folder_.file("out.png"), {"SVX_FAKE_GENERATE=" + std::to_string(GetParam().code)});
    EXPECT_EQ(run.status, GetParam().status);
    // The expected text comes from describeReturnCode, called in the test process. This pins the
    // prefix, the single line and the absence of any extra hint, but not the wording of the
    // description.
    EXPECT_EQ(run.err, "svxhost: " + host::describeReturnCode(GetParam().code) + "\n");
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// The last two rows use numbers given without an SVX_ERR constant, one positive and one negative.
// Both must end in the shared unknownCode status.
constexpr CodeCase codeCases[] = {
    {"Create", SVX_ERR_CREATE, 11},
    {"Parameter", SVX_ERR_PARAMETER, 17},
    {"Encoder", SVX_ERR_ENCODER, 18},
    {"MessageTooBig", SVX_ERR_MESSAGE_TOO_BIG, 19},
    {"ImageTooSmall", SVX_ERR_IMAGE_TOO_SMALL, 20},
    {"Resolution", SVX_ERR_RESOLUTION, 25},
    {"Width", SVX_ERR_WIDTH, 27},
    {"Height", SVX_ERR_HEIGHT, 28},
    {"XSymWidth", SVX_ERR_XSYMWIDTH, 29},
    {"Internal", SVX_ERR_INTERNAL, 33},
    {"Undefined", 5, host::exitStatus::unknownCode},
    {"Negative", -1, host::exitStatus::unknownCode},
};

INSTANTIATE_TEST_SUITE_P(Codes, SvxhostCodeTest, ::testing::ValuesIn(codeCases), CaseName{});

// A failure around loading or creating the plug-in, produced either by the path in plugin or by
// the variables in env.
struct SetupCase {
    const char* name;
    std::vector<std::string> env;
    std::string plugin;
    int status;
    // A fragment of the error line, not the whole of it, as the line may also hold a path that
    // depends on the build.
    const char* message;
    friend void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostSetupTest : public SvxhostFakeTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SvxhostSetupTest, PluginSetUpFailureIsReported) {
    const ToolRun run =
        runTool({"encode", "--plugin", GetParam().plugin, "Hello", "-o", folder_.file("out.png")},
                GetParam().env);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    // The first newline must be the last character, which means exactly one line. With empty
    // output both sides would be the largest size_t and agree, so it is the message check above
    // that rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Status 3 covers a library that cannot be used: absent, without the entry point, refusing the
// version, or returning an image record that contradicts itself. When creating an object fails,
// the code decides the status instead: 23 for the encoder gives 33.
const SetupCase setupCases[] = {
    {"MissingFile", {}, "/nonexistent/DataMatrix.svx", 3, "plug-in not found"},
    {"NoEntry", {}, SVX_FAKE_NO_ENTRY_PATH, 3, "does not export GetQuorvinSVXInterface"},
    {"RefusedVersion", {"SVX_FAKE_VERSION=0x6000"}, fake, 3, "refused interface version 0x7000"},
    {"PluginNotCreated",
     {"SVX_FAKE_CREATE_PLUGIN=1"},
     fake,
     11,
     "cannot create the plug-in object"},
    {"EncoderNotCreated", {"SVX_FAKE_CREATE_ENCODER=23"}, fake, 33, "cannot create the encoder"},
    {"InconsistentImage", {"SVX_FAKE_BAD_RECORD=1"}, fake, 3, "inconsistent image record"},
};

INSTANTIATE_TEST_SUITE_P(Setup, SvxhostSetupTest, ::testing::ValuesIn(setupCases), CaseName{});

// A command line that must be refused with status 2. The argument "OUT" is a placeholder, because
// the table is built before any scratch folder exists.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostUsageTest : public SvxhostFakeTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(SvxhostUsageTest, BadCommandLineExitsWithStatus2AndWritesNothing) {
    // Works on a copy, since GetParam() returns a const reference to the shared case.
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // The whole argument has to equal OUT, so names such as out.gif pass through unchanged.
        if (arg == "OUT") {
            arg = folder_.file("out.png");
        }
    }
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::Not(IsEmpty()));
    // MatchesRegex has to match the complete text, so a line without the prefix, such as one
    // printed by a library, or a last line without its newline fails.
    EXPECT_THAT(run.err, ::testing::MatchesRegex("(svxhost: [^\n]*\n)+"))
        << "every line of it is svxhost's";
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Each row is meant to hold one mistake. "414" has an odd number of hex digits and "4G" a
// character that is not one. TwoMessages gives the message both as text and through --hex. A bare
// module of 4 is refused for want of a unit, while in dialect 0, where a bare number counts
// pixels, 2.5 is refused for not being whole.
const UsageCase usageCases[] = {
    {"NoCommand", {}},
    {"UnknownCommand", {"decode"}},
    {"NoMessage", {"encode", "--plugin", fake, "-o", "OUT"}},
    {"TwoMessages", {"encode", "--plugin", fake, "Hi", "--hex", "00", "-o", "OUT"}},
    {"NoOutput", {"encode", "--plugin", fake, "Hi"}},
    {"UnknownOption", {"encode", "--plugin", fake, "Hi", "--colour", "red", "-o", "OUT"}},
    {"DialectOutOfRange", {"encode", "--plugin", fake, "--dialect", "3", "Hi", "-o", "OUT"}},
    {"ResolutionNotANumber", {"encode", "--plugin", fake, "--resolution", "x", "Hi", "-o", "OUT"}},
    {"OddHexDigits", {"encode", "--plugin", fake, "--hex", "414", "-o", "OUT"}},
    {"NotHex", {"encode", "--plugin", fake, "--hex", "4G", "-o", "OUT"}},
    {"FractionalPixelsInDialect0",
     {"encode", "--plugin", fake, "--dialect", "0", "--module", "2.5", "Hi", "-o", "OUT"}},
    {"UnknownExtension", {"encode", "--plugin", fake, "Hi", "-o", "out.gif"}},
    {"UnknownFormat", {"encode", "--plugin", fake, "Hi", "--format", "gif", "-o", "OUT"}},
    {"MissingValue", {"encode", "--plugin", fake, "Hi", "-o"}},
    {"TwoPositionals", {"encode", "--plugin", fake, "Hi", "there", "-o", "OUT"}},
    {"BadThreadCount", {"batch", "--plugin", fake, "-d", "OUT", "--threads", "0"}},
    {"NameAndNameColumn",
     {"batch", "--csv", "--name", "%d.png", "--name-column", "f", "-d", "OUT"}},
    {"BareModule", {"encode", "--plugin", fake, "--module", "4", "Hi", "-o", "OUT"}},
};

INSTANTIATE_TEST_SUITE_P(Usage, SvxhostUsageTest, ::testing::ValuesIn(usageCases), CaseName{});

struct MisspeltCase {
    const char* name;
    std::vector<std::string> args;
    const char* message; // standard error's first line
    friend void PrintTo(const MisspeltCase& c, std::ostream* os) { *os << c.name; }
};

// Needs neither the scratch folder nor the fake plug-in, as these runs end while the arguments are
// still being parsed.
class SvxhostMisspeltTest : public ::testing::TestWithParam<MisspeltCase> {};

TEST_P(SvxhostMisspeltTest, SuggestsTheClosestNameAndWhereHelpIs) {
    const ToolRun run = runTool(GetParam().args);
    EXPECT_EQ(run.status, 2);
    // Cuts at the first newline. If there is none, find returns npos and substr keeps the whole
    // text, so the comparison still reports what was printed.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first, GetParam().message);
    // The space before --help lets the hint name the tool alone or the tool with a command, such
    // as 'svxhost encode --help'.
    EXPECT_THAT(run.err, ::testing::EndsWith(" --help'\n"));
}

// A near miss gets one suggestion, while a word far from the known ones gets the list of commands.
// An empty argument is an unknown command, which differs from giving no argument at all. "--widht"
// shows that swapped letters still count as close.
const MisspeltCase misspeltCases[] = {
    {"Command", {"encod", "x"}, "svxhost: unknown command 'encod'; did you mean 'encode'?"},
    {"CommandOffByTwo", {"bach"}, "svxhost: unknown command 'bach'; did you mean 'batch'?"},
    {"NothingClose",
     {"decompose"},
     "svxhost: unknown command 'decompose'; the commands are info, encode and batch"},
    {"NoCommand", {}, "svxhost: name a command: info, encode or batch"},
    {"Option",
     {"encode", "--widht", "1in", "x", "-o", "x.png"},
     "svxhost: unknown option '--widht' for encode; did you mean '--width'?"},
    {"LoneDash", {"batch", "-d", "out", "-"}, "svxhost: unexpected argument '-'"},
    {"EmptyCommand", {""}, "svxhost: unknown command ''; the commands are info, encode and batch"},
    {"OptionOfBatch",
     {"batch", "--verfy", "-d", "out"},
     "svxhost: unknown option '--verfy' for batch; did you mean '--verify'?"},
};

INSTANTIATE_TEST_SUITE_P(Misspelt, SvxhostMisspeltTest, ::testing::ValuesIn(misspeltCases),
                         CaseName{});

// Like UsageCase, but with the exact error text and status, and with an environment for the cases
// that have to get as far as the fake plug-in.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args; // OUT is a file in the scratch folder, IN an input file
    std::vector<std::string> env;
    // 2 for a mistake on the command line, 19 for a message that is too long, 33 for an internal
    // failure of the plug-in.
    int status;
    std::string err; // the whole of standard error
    friend void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostCommandLineTest : public SvxhostFakeTest,
                               public ::testing::WithParamInterface<CommandLineCase> {};

// What each mistake is called, before any plug-in is loaded or file written; IN does not exist,
// so a case that read its input would fail with status 5 instead.
TEST_P(SvxhostCommandLineTest, NamesTheOptionAndTheMistake) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // Two nested conditionals: OUT becomes a path ending in out.png, IN one ending in "in",
        // and other arguments stay as they are. Batch cases pass the same OUT path after -d, where
        // it names a folder.
        arg = arg == "OUT" ? folder_.file("out.png") : arg == "IN" ? folder_.file("in") : arg;
    }
    const ToolRun run = runTool(args, GetParam().env);
    EXPECT_EQ(run.status, GetParam().status);
    // Equality also pins the computed sizes, at one bit per pixel. 100000 x 80000 pixels are
    // 1,000,000,000 bytes, or 954 MiB. A 30mm module at 300 dpi is 354 pixels; the largest square
    // symbol has 144 modules a side, plus one of margin at each edge, so 146 x 354 = 51684 pixels
    // a side and 318 MiB.
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Builds the two lines that a command-line mistake prints. The command must be the one in the
// case's arguments, since the second line points to its help. Failures with another status have no
// such line, so their text is written out in the table.
std::string withHelp(const std::string& line, const char* command) {
    return "svxhost: " + line + "\nsvxhost: see 'svxhost " + command + " --help'\n";
}

// Several resolutions here are forms that strtod would take: 0x1p8 is 256, " 300" has its space
// skipped, "+300" its sign accepted, and "300dpi" would stop after the digits. The tool must
// refuse them, as well as 1e309, which is above the largest double of about 1.8e308. The rows that
// set SVX_FAKE_GENERATE do load the plug-in, and the memory hint depends on the image size they
// ask for.
const CommandLineCase commandLineCases[] = {
    {"OutputTwice",
     {"encode", "--plugin", fake, "Hi", "-o", "a.png", "-o", "b.png"},
     {},
     2,
     withHelp("--output given more than once; give it once", "encode")},
    {"ModuleTwice",
     {"encode", "--plugin", fake, "Hi", "--module", "1px", "--module", "2px", "-o", "OUT"},
     {},
     2,
     withHelp("--module given more than once; give it once", "encode")},
    {"FormatTwice",
     {"batch", "--plugin", fake, "--format", "png", "--format", "svg", "-d", "OUT"},
     {},
     2,
     withHelp("--format given more than once; give it once", "batch")},
    {"ResolutionTwice",
     {"encode", "--plugin", fake, "Hi", "--resolution", "300", "--resolution", "600", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution given more than once; give it once", "encode")},
    {"ResolutionInHexadecimal",
     {"encode", "--plugin", fake, "Hi", "--resolution", "0x1p8", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: '0x1p8': expected a number of dots per inch above 0, such as 300 or "
              "1200",
              "encode")},
    {"ResolutionWithASign",
     {"encode", "--plugin", fake, "Hi", "--resolution", "+300", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: '+300': expected a number of dots per inch above 0, such as 300 or "
              "1200",
              "encode")},
    {"ResolutionWithASpace",
     {"encode", "--plugin", fake, "Hi", "--resolution", " 300", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: ' 300': expected a number of dots per inch above 0, such as 300 or "
              "1200",
              "encode")},
    {"ResolutionEmpty",
     {"encode", "--plugin", fake, "Hi", "--resolution", "", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: '': expected a number of dots per inch above 0, such as 300 or 1200",
              "encode")},
    {"ResolutionBeyondDouble",
     {"encode", "--plugin", fake, "Hi", "--resolution", "1e309", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: '1e309': expected a number of dots per inch above 0, such as 300 or "
              "1200",
              "encode")},
    {"ResolutionInfinite",
     {"encode", "--plugin", fake, "Hi", "--resolution", "inf", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: 'inf': expected a number of dots per inch above 0, such as 300 or "
              "1200",
              "encode")},
    {"ResolutionWithAUnit",
     {"encode", "--plugin", fake, "Hi", "--resolution", "300dpi", "-o", "OUT"},
     {},
     2,
     withHelp("--resolution: '300dpi': expected a number of dots per inch above 0, such as 300 or "
              "1200",
              "encode")},
    {"ThreadsNotANumber",
     {"batch", "--plugin", fake, "--threads", "2x", "-d", "OUT"},
     {},
     2,
     withHelp("--threads: '2x': expected a whole number from 1 to 1024", "batch")},
    {"VerifyEveryZero",
     {"batch", "--plugin", fake, "--verify-every", "0", "-d", "OUT"},
     {},
     2,
     withHelp("--verify-every: '0': expected a whole number 1 or more", "batch")},
    {"DialectInHexadecimal",
     {"encode", "--plugin", fake, "Hi", "--dialect", "0x1", "-o", "OUT"},
     {},
     2,
     withHelp("--dialect: '0x1': expected a whole number from 0 to 2", "encode")},
    {"EmptyPlugin",
     {"encode", "--plugin", "", "Hi", "-o", "OUT"},
     {},
     2,
     withHelp("--plugin: an empty path names no file", "encode")},
    {"EmptyHex",
     {"encode", "--plugin", fake, "--hex", "", "-o", "OUT"},
     {},
     2,
     withHelp("--hex '': no digits; for the empty message give the text ''", "encode")},
    {"OutputMisspeltWithValue",
     {"encode", "--plugin", fake, "--out=a.png", "Hi"},
     {},
     2,
     withHelp("unknown option '--out' for encode; did you mean '--output'?", "encode")},
    {"MessageColumnWithoutCsv",
     {"batch", "--plugin", fake, "--input", "IN", "--message-column", "code", "-d", "OUT"},
     {},
     2,
     withHelp("--message-column requires --csv", "batch")},
    {"NameColumnWithoutCsv",
     {"batch", "--plugin", fake, "--input", "IN", "--name-column", "file", "-d", "OUT"},
     {},
     2,
     withHelp("--name-column requires --csv", "batch")},
    {"EndlessFileIsTooLongAtOnce",
     {"encode", "--plugin", fake, "--file", "/dev/zero", "-o", "OUT"},
     {},
     19,
     "svxhost: the message is too long for any square Data Matrix symbol (code 9): /dev/zero "
     "holds more than 65536 bytes\n"},
    {"InternalFailureOfALargeImage",
     {"encode", "--plugin", fake, "Hi", "--width", "100000px", "--height", "80000px", "-o", "OUT"},
     {"SVX_FAKE_GENERATE=23"},
     33,
     "svxhost: the plug-in failed internally (code 23); the requested image is 100000 x 80000 "
     "pixels (954 MiB), so memory may have run out\n"},
    {"InternalFailureOfAnImageSizedByTheSymbol",
     {"encode", "--plugin", fake, "Hi", "--module", "30mm", "-o", "OUT"},
     {"SVX_FAKE_GENERATE=23"},
     33,
     "svxhost: the plug-in failed internally (code 23); the requested image is up to 51684 x "
     "51684 pixels (318 MiB), so memory may have run out\n"},
    {"InternalFailureOfASmallImage",
     {"encode", "--plugin", fake, "Hi", "-o", "OUT"},
     {"SVX_FAKE_GENERATE=23"},
     33,
     "svxhost: the plug-in failed internally (code 23)\n"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, SvxhostCommandLineTest,
                         ::testing::ValuesIn(commandLineCases), CaseName{});

// Standard input from an endless source is refused as soon as it passes what any symbol holds,
// in bounded memory; up to that length it is read whole.
TEST_F(SvxhostFakeTest, MessageFileIsReadUpToItsLimit) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before svxhost reads it.
    std::ofstream(folder_.file("limit"), std::ios::binary) << std::string(65536, '7');
    std::ofstream(folder_.file("over"), std::ios::binary) << std::string(65537, '7');
    // A file name of "-" means standard input, which runTool connects to the path given as its
    // third argument.
    const std::vector<std::string> args = {
        "encode", "--plugin", fake, "--file", "-", "-o", folder_.file("out.pbm")};
    // Exactly 65536 bytes must pass. No real symbol holds that many digits, but the fake plug-in
    // does not mind, so the reading limit is tested by itself.
    EXPECT_EQ(runTool(args, {}, folder_.file("limit")).status, 0);
    const ToolRun over = runTool(args, {}, folder_.file("over"));
    EXPECT_EQ(over.status, 19);
    EXPECT_THAT(over.err, HasSubstr("standard input holds more than 65536 bytes"));
    // This source has no end of file, so a tool that read to the end before checking the length
    // would not return.
    const ToolRun endless = runTool(args, {}, "/dev/urandom");
    EXPECT_EQ(endless.status, 19);
}

// fs.protected_symlinks in the tool's own hands: root following a link that another user put in
// a sticky world-writable folder would replace a file of that user's choosing.
TEST_F(SvxhostFakeTest, LinkPlantedInAStickyFolderIsNotFollowed) {
    // Giving a file to another user takes root on Linux, so the test cannot set up its scene
    // without it.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to give the link another owner";
    }
    const std::string shared = folder_.file("shared");
    // The mode of a new folder is reduced by the umask, so the chmod that follows sets the sticky
    // bit and write access for everyone explicitly.
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    std::ofstream(folder_.file("precious")) << "root's own";
    const std::string link = shared + "/label.png";
    std::filesystem::create_symlink(folder_.file("precious"), link);
    // lchown changes the owner of the link itself; chown would follow it and give away the file it
    // points to.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    const ToolRun run = encode(link);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err, "svxhost: cannot write " + link + ": " + link +
                           " is a symbolic link of another user in a sticky world-writable "
                           "folder; it is not followed\n");
    // The error alone is not enough: the target must also still hold its old bytes, as it would
    // not if it had been truncated before the check.
    EXPECT_EQ(readFile(folder_.file("precious")), "root's own");

    // The folder's owner's link, and one in a folder that is not sticky, are followed.
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    EXPECT_EQ(encode(link).status, 0);
    // Changed content shows that the image went through the link into its target, and did not
    // simply replace the link.
    EXPECT_NE(readFile(folder_.file("precious")), "root's own");
    const std::string open = folder_.file("open");
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    std::filesystem::create_symlink(folder_.file("precious"), open + "/label.png");
    // The link has the same foreign owner as in the refused case; the missing sticky bit is what
    // makes the difference.
    ASSERT_EQ(::lchown((open + "/label.png").c_str(), 65534, 65534), 0);
    EXPECT_EQ(encode(open + "/label.png").status, 0);
}

// Under a pseudo-terminal (script(1) from util-linux): PNG and PBM bytes are refused there, SVG
// text is not.
TEST_F(SvxhostFakeTest, BinaryImageIsNotWrittenToATerminal) {
    // The shell's "command -v" returns non-zero when the program is not found, and both streams
    // are discarded to keep the test log quiet.
    if (std::system("command -v script >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no script(1) to make a terminal";
    }
    for (const auto& [format, status] :
         {std::pair{"png", 2}, std::pair{"pbm", 2}, std::pair{"svg", 0}}) {
        // script gives the tool a pseudo-terminal as its standard output, while script's own
        // output is redirected to a file. -q drops its banner, -e passes on the exit status of the
        // command, and /dev/null takes the typescript. The paths sit in single quotes inside the
        // double-quoted -c argument, so they must not contain quotes themselves.
        const std::string command = "script -qec \"'" SVXHOST_PATH "' encode --plugin '" + fake +
                                    "' --format " + format + " -o - Hi\" /dev/null >'" +
                                    folder_.file("terminal") + "'";
        const int raw = std::system(command.c_str());
        // WEXITSTATUS has a meaning only for a process that exited normally, and -1 means that no
        // shell was started.
        ASSERT_TRUE(raw != -1 && WIFEXITED(raw)) << raw;
        EXPECT_EQ(WEXITSTATUS(raw), status) << format;
        if (status != 0) {
            // Standard error goes to the same pseudo-terminal, so the message ends up in this
            // file. A substring is compared because a terminal turns each newline into a carriage
            // return and a newline.
            EXPECT_THAT(readFile(folder_.file("terminal")),
                        HasSubstr(std::string("svxhost: -o -: standard output is a terminal, not "
                                              "a place for ") +
                                  format + " bytes; redirect it to a file or a pipe"));
        }
        std::filesystem::remove(folder_.file("terminal"));
    }
}

// Help and version are requested output, so they belong on standard output with status 0, and they
// need no --plugin option.
TEST_F(SvxhostFakeTest, HelpAndVersionSucceedOnStandardOutput) {
    const ToolRun help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Exit status:"));
    EXPECT_THAT(help.out, HasSubstr("19  the message is too long"));
    const ToolRun encodeHelp = runTool({"encode", "--help"});
    EXPECT_EQ(encodeHelp.status, 0);
    EXPECT_THAT(encodeHelp.out, HasSubstr("Examples:"));
    EXPECT_THAT(encodeHelp.out, HasSubstr("whatever --width is"))
        << "an image height of 0 follows the symbol, not the width";
    const ToolRun version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, HasSubstr("svxhost "));
}

TEST_F(SvxhostFakeTest, UnwritableOutputLeavesNoFileBehind) {
    std::ofstream(folder_.file("plain")) << "a file, not a folder";
    std::filesystem::create_directory(folder_.file("taken.png"));
    // Three ways for writing to fail: the parent folder does not exist, the parent is an ordinary
    // file, and the target name is already a folder.
    for (const std::string& output : {folder_.file("missing/out.png"),
                                      folder_.file("plain/out.png"), folder_.file("taken.png")}) {
        const ToolRun run = encode(output);
        EXPECT_EQ(run.status, 4) << output;
        EXPECT_THAT(run.err, HasSubstr("svxhost: cannot write " + output)) << output;
    }
    // What remains is what the test made itself: no partial or temporary file, and no "missing"
    // folder created along the way.
    EXPECT_THAT(folder_.entries(), ElementsAre("plain", "taken.png"));
}

TEST_F(SvxhostFakeTest, ExistingOutputIsReplacedWhole) {
    // The old file is far longer than a 12 x 12 bitmap, so writing over its start without
    // truncating would leave x's behind the image.
    std::ofstream(folder_.file("out.pbm")) << std::string(10000, 'x');
    ASSERT_EQ(encode(folder_.file("out.pbm")).status, 0);
    const std::optional<host::GrayImage> image = host::readImageFile(folder_.file("out.pbm"));
    ASSERT_TRUE(image.has_value());
    // 12 is the side of the fake's image when SVX_FAKE_SIDE is not set.
    EXPECT_EQ(image->width, 12);
    EXPECT_THAT(folder_.entries(), ElementsAre("out.pbm"));
}

TEST_F(SvxhostFakeTest, UnreadableMessageFileIsAnInputFailure) {
    const ToolRun run = runTool({"encode", "--plugin", fake, "--file", folder_.file("absent"), "-o",
                                 folder_.file("out.png")});
    // Input that cannot be read has its own status, apart from 4 for output that cannot be written
    // and 2 for a wrong command line.
    EXPECT_EQ(run.status, 5);
    EXPECT_THAT(run.err, HasSubstr("cannot read " + folder_.file("absent")));
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

} // namespace
} // namespace svx::test
