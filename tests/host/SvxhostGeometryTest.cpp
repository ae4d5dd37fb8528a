// SPDX-License-Identifier: Apache-2.0
// svxhost over the real plug-in: sizes in the units people use, the module size it reports, and
// verification of images of every shape and size the plug-in makes.
#include "host/tool/SvgRaster.h"
#include "tests/host/DecodedFile.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>

namespace svx::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs encode and batch without a --plugin option and checks how lengths turn into pixels, which
// lengths are refused, and whether the images can be read back. The parameterised tests append a
// case's arguments to a fixed encode command, run it in a scratch folder of their own, and compare
// the printed text with the case. With --verify the tool decodes its own output and names the
// reader it used, so a successful run also vouches for the symbol. The last two tests cover a huge
// image inside a batch and a message that begins with a dash.
struct UnitCase {
    const char* name;
    std::vector<std::string> args; // geometry options
    const char* summary;           // what encode reports after the file name
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostUnitTest : public ::testing::TestWithParam<UnitCase> {};

// The reported module size is read off the image; a reader confirms the symbol.
TEST_P(SvxhostUnitTest, LengthsBecomeTheReportedPixels) {
    ScratchFolder folder;
    // Six digits pack into three codewords, which is what the smallest square symbol, 10 x 10
    // modules, holds. That is why the same symbol size appears throughout the table.
    std::vector<std::string> args = {"encode", "123456", "--verify", "-o", folder.file("u.png")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = runTool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole line is compared, so the file name, the pixel size, the module size and the reader
    // are all pinned.
    EXPECT_EQ(run.out, folder.file("u.png") + ": " + GetParam().summary + "\n");
}

// A 10 x 10 symbol has one module of margin on each side, so an image sized by its symbol is 12
// modules wide: 4px gives 48. Lengths are rounded to whole pixels: 0.25mm at 300 dpi is 2.95, so
// 3, which is reported back as 0.25 mm; 0.5mm at 600 dpi is 11.8, so 12, reported as 0.51 mm. With
// an explicit size the symbol stays the same and the image changes: 20mm is 236 pixels and 1in is
// 300.
const UnitCase unitCases[] = {
    {"Pixels",
     {"--module", "4px"},
     "48 x 48 pixels, symbol 10 x 10 modules of 4 pixels (0.34 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"Millimetres",
     {"--module", "0.25mm"},
     "36 x 36 pixels, symbol 10 x 10 modules of 3 pixels (0.25 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"MillimetresAt600Dpi",
     {"--module", "0.5mm", "--resolution", "600"},
     "144 x 144 pixels, symbol 10 x 10 modules of 12 pixels (0.51 mm at 600 dpi), verified with "
     "zxing-cpp"},
    {"InchesSpelledOut",
     {"--module", "0.02in"},
     "72 x 72 pixels, symbol 10 x 10 modules of 6 pixels (0.51 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"PixelsInDialect0",
     {"--dialect", "0", "--module", "5px"},
     "60 x 60 pixels, symbol 10 x 10 modules of 5 pixels (0.42 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"MillimetresInDialect0",
     {"--dialect", "0", "--module", "0.5mm"},
     "72 x 72 pixels, symbol 10 x 10 modules of 6 pixels (0.51 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"PixelsInDialect2",
     {"--dialect", "2", "--module", "2px"},
     "24 x 24 pixels, symbol 10 x 10 modules of 2 pixels (0.17 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"ImageInPixels",
     {"--module", "2px", "--width", "200px", "--height", "100px"},
     "200 x 100 pixels, symbol 10 x 10 modules of 2 pixels (0.17 mm at 300 dpi), verified with "
     "zxing-cpp"},
    {"ImageInMillimetres",
     {"--module", "2px", "--width", "20mm", "--height", "1in"},
     "236 x 300 pixels, symbol 10 x 10 modules of 2 pixels (0.17 mm at 300 dpi), verified with "
     "zxing-cpp"},
};

INSTANTIATE_TEST_SUITE_P(Units, SvxhostUnitTest, ::testing::ValuesIn(unitCases), CaseName{});

// Geometry options that must be refused, with the message as it stands between the "svxhost: "
// prefix and the help line.
struct BadLengthCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    friend void PrintTo(const BadLengthCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostBadLengthTest : public ::testing::TestWithParam<BadLengthCase> {};

TEST_P(SvxhostBadLengthTest, IsABadCommandLine) {
    ScratchFolder folder;
    std::vector<std::string> args = {"encode", "x", "-o", folder.file("x.png")};
    // The message and the output name are valid by themselves, so the appended options are the one
    // thing to complain about.
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("svxhost: ") + GetParam().message +
                           "\nsvxhost: see 'svxhost encode --help'\n");
    EXPECT_THAT(folder.entries(), IsEmpty());
}

// The unit suggested for a bare number depends on the option: pixels for --module, inches for
// --width. In "\x1bpx" the hex escape ends at the p, which is no hex digit, so the argument holds
// one ESC byte; the expected text spells it as four printable characters, keeping control bytes
// off the terminal.
const BadLengthCase badLengthCases[] = {
    {"UnknownUnit",
     {"--module", "4pt"},
     "--module '4pt': expected a length such as 4px, 0.25mm or 0.01in"},
    // Once inches: a 14,400-pixel image for a short message.
    {"BareModule",
     {"--module", "4"},
     "--module '4': a length needs its unit: did you mean 4px? (or mm, or in)"},
    {"BareWidth",
     {"--width", "1.5"},
     "--width '1.5': a length needs its unit: did you mean 1.5in? (or mm)"},
    {"SignedLength",
     {"--module", "+3px"},
     "--module '+3px': expected a length such as 4px, 0.25mm or 0.01in"},
    {"ControlCharacterIsEscaped",
     {"--module", "3\x1bpx"},
     "--module '3\\x1Bpx': expected a length such as 4px, 0.25mm or 0.01in"},
    {"FractionOfAPixel", {"--module", "2.5px"}, "--module '2.5px': an image has whole pixels only"},
    {"Negative",
     {"--width", "-1in"},
     "--width '-1in': expected a length such as 4px, 0.25mm or 0.01in"},
    {"NotFinite",
     {"--height", "1e999"},
     "--height '1e999': expected a length such as 4px, 0.25mm or 0.01in"},
    // Dialect 0 counts its module in whole pixels: a bare number is that count.
    {"FractionalPixelsInDialect0",
     {"--dialect", "0", "--module", "2.5"},
     "--module: in dialect 0 the module width is a whole number of pixels"},
};

INSTANTIATE_TEST_SUITE_P(BadLengths, SvxhostBadLengthTest, ::testing::ValuesIn(badLengthCases),
                         CaseName{});

struct VerifyCase {
    const char* name;
    std::vector<std::string> args; // the message and geometry
    // The extension selects the image format, and .svg also decides whether the test can run in
    // this build.
    const char* file;
    // The decoder that the summary must credit; the two symbols of 3000 digits expect a different
    // one from the rest.
    const char* reader;
    friend void PrintTo(const VerifyCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostVerifyTest : public ::testing::TestWithParam<VerifyCase> {};

// Verification reads every image back, whatever its size: the reader gets the symbol's region
// at a few pixels per module, never the whole image.
TEST_P(SvxhostVerifyTest, EveryImageTheplugInMakesIsVerified) {
    if (std::string(GetParam().file).ends_with(".svg") && !host::svgRendererAvailable()) {
        GTEST_SKIP() << "built without librsvg, which verification of SVG needs";
    }
    ScratchFolder folder;
    // The base command has no message, so each case has to bring its own along with its geometry.
    std::vector<std::string> args = {"encode", "--verify", "-o", folder.file(GetParam().file)};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(std::string("verified with ") + GetParam().reader));
}

// At a resolution of 1 an inch is one pixel, so 46400in gives 46400 x 46400 = 2,152,960,000
// pixels, just above 2,147,483,648. The wide SVG has 20,000,000 pixels a side against 16,777,216
// for 2^24. 3000 digits pack into 1500 codewords, more than the 1304 of the 132 x 132 symbol, so
// they need the largest, 144 x 144.
const VerifyCase verifyCases[] = {
    // More than 2^31 pixels: this command once crashed inside the reader.
    {"TwoGigapixelPng",
     {"x", "--dialect", "1", "--width", "46400in", "--height", "46400in", "--resolution", "1",
      "--module", "3in"},
     "big.png",
     "zxing-cpp"},
    // Past 2^24 pixels a side, where single-precision renderers place shapes only roughly.
    {"TwentyMegapixelWideSvg",
     {"x", "--width", "20000000px", "--height", "40px", "--module", "1px"},
     "wide.svg",
     "zxing-cpp"},
    {"ThreeMegapixelTallPbm",
     {"x", "--width", "40px", "--height", "3000000px", "--module", "2px"},
     "tall.pbm",
     "zxing-cpp"},
    {"OnePixelModules", {"one pixel", "--module", "1px"}, "one.png", "zxing-cpp"},
    {"LargeModules", {"large", "--module", "64px"}, "large.svg", "zxing-cpp"},
    {"LargestSymbolSvg", {std::string(3000, '7')}, "largest.svg", "libdmtx"},
    {"LargestSymbolPbm", {std::string(3000, '7'), "--module", "1px"}, "largest.pbm", "libdmtx"},
};

INSTANTIATE_TEST_SUITE_P(Images, SvxhostVerifyTest, ::testing::ValuesIn(verifyCases), CaseName{});

// The crash took the whole batch, and its summary, with it.
TEST(SvxhostVerify, TwoGigapixelImageInABatchKeepsTheSummary) {
    ScratchFolder folder;
    // One line of input makes one symbol, which the summary below has to count; the temporary
    // stream closes the file before the tool opens it.
    std::ofstream(folder.file("in.txt")) << "in a batch\n";
    const ToolRun run =
        runTool({"batch", "--input", folder.file("in.txt"), "-d", folder.file("out"), "--verify",
                 "--width", "46400px", "--height", "46400px", "--module", "3px", "--threads", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("batch: 1 symbol written to " + folder.file("out") +
                                   " (1 verified), 0 failed"));
}

// After "--" arguments are no longer read as options, so "-abc" arrives as the message.
TEST(SvxhostMessage, TextStartingWithADashGoesAfterTheDoubleDash) {
    ScratchFolder folder;
    const ToolRun run = runTool({"encode", "-o", folder.file("dash.png"), "--", "-abc"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Decoding the image shows that the leading dash was kept and that the "--" itself did not
    // become part of the message.
    EXPECT_EQ(decodeImageFile(folder.file("dash.png")), "-abc");
}

} // namespace
} // namespace svx::test
