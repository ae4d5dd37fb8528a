// svxhost as a subprocess over the fake plug-in: every failure's message and exit status.
#include "host/ReturnCodes.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ImageFiles.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <svx/svx_interface.h>

namespace svx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the svxhost command line as a subprocess against a plug-in with canned answers and compares
// exit status, both output streams and the files left behind. Command-line arguments choose what
// svxhost is asked to do, while SVX_FAKE_ environment variables choose how the plug-in answers.
// The parameterised suites share one pattern: a table row holds the input and the expected result,
// and a single test body runs it. This string must stay defined above the tables, because
// setupCases and usageCases copy it while they are initialised, and objects in one source file are
// initialised in order of definition.
const std::string fake = SVX_FAKE_PLUGIN_PATH;

class SvxhostFakeTest : public ::testing::Test {
protected:
    // Encodes one fixed message, so tests vary only the output path and the environment. No
    // --format is passed, which leaves the extension of the output name as the only hint of a
    // format.
    ToolRun encode(const std::string& output, const std::vector<std::string>& env = {}) {
        return runTool({"encode", "--plugin", fake, "Hello", "-o", output}, env);
    }
    // GoogleTest builds a new fixture object for each test, so checks on entries() concern that
    // test's runs alone.
    ScratchFolder folder_;
};

TEST_F(SvxhostFakeTest, InfoPrintsTheFiveIdentificationStrings) {
    const ToolRun run = runTool({"info", "--plugin", fake});
    EXPECT_EQ(run.status, 0) << run.err;
    // The labels are padded to a common column: each value starts after 21 characters, the length
    // of the longest label plus one space. A longer label would shift all five lines.
    EXPECT_THAT(run.out, HasSubstr("software name:       fake.software\n"));
    EXPECT_THAT(run.out, HasSubstr("encoder name:        Fake Encoder\n"));
    EXPECT_THAT(run.out, HasSubstr("encoder version:     0.1\n"));
    EXPECT_THAT(run.out, HasSubstr("plug-in description: A fake plug-in with canned answers\n"));
    EXPECT_THAT(run.out, HasSubstr("plug-in version:     0.2\n"));
    EXPECT_THAT(run.err, IsEmpty());
}

TEST_F(SvxhostFakeTest, WritesThePluginsPixelsAsPbmAndPng) {
    for (const char* name : {"out.pbm", "out.png"}) {
        // A side of 13 is no multiple of 8, so a format that packs eight pixels into a byte must
        // pad each row: 13 pixels take two bytes with three bits to spare. Errors in padding or
        // row length then show up as wrong pixels.
        const ToolRun run = encode(folder_.file(name), {"SVX_FAKE_SIDE=13"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The canned pixels are a checkerboard and not a symbol, so no module size can be read off
        // them. The run still succeeds and says so in the summary.
        EXPECT_EQ(run.out, folder_.file(name) +
                               ": 13 x 13 pixels, symbol size not recognised in the image\n");
        const std::optional<host::GrayImage> image = host::readImageFile(folder_.file(name));
        // These three are assertions because the loops below dereference the image and index it as
        // y * 13 + x, which is only in range for a 13 x 13 picture.
        ASSERT_TRUE(image.has_value()) << name;
        ASSERT_EQ(image->width, 13);
        ASSERT_EQ(image->height, 13);
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                // Pixels with an even x + y are dark: (0,0) is 0, (1,0) is 255 and (1,1) is 0
                // again. The assertion stops at the first wrong pixel instead of reporting up to
                // 169 of them.
                ASSERT_EQ(image->pixels[static_cast<std::size_t>(y * 13 + x)],
                          (x + y) % 2 == 0 ? 0 : 255)
                    << name << " at " << x << "," << y;
            }
        }
    }
    // Both runs wrote into the same folder, so exactly these two names also shows that no
    // temporary file stayed behind.
    EXPECT_THAT(folder_.entries(), ElementsAre("out.pbm", "out.png"));
}

struct CodeCase {
    const char* name;
    int code;
    int status;
    // GoogleTest finds PrintTo by argument-dependent lookup and uses it in failure messages, where
    // it would otherwise dump the bytes of the struct.
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostCodeTest : public SvxhostFakeTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(SvxhostCodeTest, GenerateFailureIsOneLineAndItsOwnStatusWithNoFile) {
    const ToolRun run =
        encode(folder_.file("out.png"), {"SVX_FAKE_GENERATE=" + std::to_string(GetParam().code)});
    EXPECT_EQ(run.status, GetParam().status);
    // The expected text is built with the host's own describeReturnCode, so this pins the prefix
    // and the single newline around the description, not its wording.
    EXPECT_EQ(run.err, "svxhost: " + host::describeReturnCode(GetParam().code) + "\n");
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// A known plug-in code appears as an exit status 10 higher: the setup cases below turn code 1 into
// 11 and code 23 into 33. Codes without a meaning, here 5 and -1, share one status instead of
// becoming 15 and 9.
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

// CaseName supplies the suffix of each test's name. GoogleTest requires these suffixes to be
// unique within a suite and made of letters, digits and underscores, which limits what a new row
// may be called.
INSTANTIATE_TEST_SUITE_P(Codes, SvxhostCodeTest, ::testing::ValuesIn(codeCases), CaseName{});

struct SetupCase {
    const char* name;
    std::vector<std::string> env;
    std::string plugin;
    int status;
    // Matched as a part of standard error, unlike the code cases above, which compare the whole
    // text.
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
    // The first newline must also be the last character. Empty output would pass this too, since
    // npos equals size() - 1 for an empty string, so the substring check before it is needed as
    // well.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Status 3 covers a plug-in the host cannot load, agree a version with or believe, while a refusal
// to create an object passes on the plug-in's own code plus 10. The version message names the
// refused 0x7000, not the 0x6000 given to the fake.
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

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostUsageTest : public SvxhostFakeTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(SvxhostUsageTest, BadCommandLineExitsWithStatus2AndWritesNothing) {
    // A copy, because the parameter is const and the scratch path is known only once the fixture
    // exists.
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // Only an argument that is exactly OUT is replaced, so a name such as out.gif reaches
        // svxhost unchanged.
        if (arg == "OUT") {
            arg = folder_.file("out.png");
        }
    }
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::Not(IsEmpty()));
    // MatchesRegex must match the entire text, so one line without the prefix, such as a bare
    // usage text, fails the test.
    EXPECT_THAT(run.err, ::testing::MatchesRegex("(svxhost: [^\n]*\n)+"))
        << "every line of it is svxhost's";
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Each row breaks one rule. For example, TwoMessages gives both a positional text and --hex,
// OddHexDigits has three digits and so one and a half bytes, and DialectOutOfRange asks for 3.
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
};

INSTANTIATE_TEST_SUITE_P(Usage, SvxhostUsageTest, ::testing::ValuesIn(usageCases), CaseName{});

struct MisspeltCase {
    const char* name;
    std::vector<std::string> args;
    const char* message; // standard error's first line
    friend void PrintTo(const MisspeltCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostMisspeltTest : public ::testing::TestWithParam<MisspeltCase> {};

TEST_P(SvxhostMisspeltTest, SuggestsTheClosestNameAndWhereHelpIs) {
    const ToolRun run = runTool(GetParam().args);
    EXPECT_EQ(run.status, 2);
    // If there is no newline, find returns npos and substr takes the whole text, so the comparison
    // still shows what was printed.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first, GetParam().message);
    EXPECT_THAT(run.err, ::testing::EndsWith(" --help'\n"));
}

// A near miss gets one suggestion: encod lacks a letter and --widht swaps two. A word far from
// every command, like decompose or the empty string, gets the list of commands instead.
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

TEST_F(SvxhostFakeTest, HelpAndVersionSucceedOnStandardOutput) {
    const ToolRun help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Exit status:"));
    EXPECT_THAT(help.out, HasSubstr("19  the message is too long"));
    // Asking for help wins over the missing message and output, which would otherwise end with
    // status 2.
    const ToolRun encodeHelp = runTool({"encode", "--help"});
    EXPECT_EQ(encodeHelp.status, 0);
    EXPECT_THAT(encodeHelp.out, HasSubstr("Examples:"));
    const ToolRun version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, HasSubstr("svxhost "));
}

TEST_F(SvxhostFakeTest, UnwritableOutputLeavesNoFileBehind) {
    // Three obstacles are set up: a parent folder that does not exist, a parent that is a regular
    // file, and a target name already held by a folder.
    std::ofstream(folder_.file("plain")) << "a file, not a folder";
    std::filesystem::create_directory(folder_.file("taken.png"));
    for (const std::string& output : {folder_.file("missing/out.png"),
                                      folder_.file("plain/out.png"), folder_.file("taken.png")}) {
        const ToolRun run = encode(output);
        EXPECT_EQ(run.status, 4) << output;
        EXPECT_THAT(run.err, HasSubstr("svxhost: cannot write " + output)) << output;
    }
    // The missing folder was not created on the way, and both obstacles are still there under
    // their names.
    EXPECT_THAT(folder_.entries(), ElementsAre("plain", "taken.png"));
}

TEST_F(SvxhostFakeTest, ExistingOutputIsReplacedWhole) {
    // The old content is far longer than a 12 x 12 bitmap needs, so writing over its start without
    // replacing the rest would leave a tail.
    std::ofstream(folder_.file("out.pbm")) << std::string(10000, 'x');
    ASSERT_EQ(encode(folder_.file("out.pbm")).status, 0);
    const std::optional<host::GrayImage> image = host::readImageFile(folder_.file("out.pbm"));
    ASSERT_TRUE(image.has_value());
    // No SVX_FAKE_SIDE is set here, and 12 is the side the fake then uses.
    EXPECT_EQ(image->width, 12);
    EXPECT_THAT(folder_.entries(), ElementsAre("out.pbm"));
}

TEST_F(SvxhostFakeTest, UnreadableMessageFileIsAnInputFailure) {
    const ToolRun run = runTool({"encode", "--plugin", fake, "--file", folder_.file("absent"), "-o",
                                 folder_.file("out.png")});
    // Input that cannot be read has its own status, apart from 4 for output that cannot be
    // written.
    EXPECT_EQ(run.status, 5);
    EXPECT_THAT(run.err, HasSubstr("cannot read " + folder_.file("absent")));
    EXPECT_THAT(folder_.entries(), IsEmpty());
}

} // namespace
} // namespace svx::test
