// SPDX-License-Identifier: Apache-2.0
// svxhost as a subprocess over the real plug-in: images that read back, and real failures.
#include "host/tool/ImageFiles.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"
#include "tests/support/Decoders.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <regex>

namespace svx::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The file's pixels, each scaled to 3 x 3 for zxing-cpp.
GrayImage readScaled(const std::string& path) {
    const std::optional<host::GrayImage> image = host::readImageFile(path);
    GrayImage scaled;
    // An unreadable file gives an image without pixels, so the caller's check of the decoded
    // result reports it.
    if (!image) {
        return scaled;
    }
    constexpr int scale = 3;
    scaled.width = image->width * scale;
    scaled.height = image->height * scale;
    scaled.pixels.resize(static_cast<std::size_t>(scaled.width * scaled.height));
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            // Integer division maps each scaled pixel back to its source: x = 4, y = 7 reads
            // source column 1, row 2. No grey values arise, so module edges stay sharp.
            scaled.pixels[static_cast<std::size_t>(y * scaled.width + x)] =
                image->pixels[static_cast<std::size_t>((y / scale) * image->width + x / scale)];
        }
    }
    return scaled;
}

// The message sits among the options in args, since some cases pass it as --hex data. expected is
// a std::string and not a C string because it may hold zero bytes.
struct RoundTripCase {
    const char* name;
    std::vector<std::string> args; // the message and geometry options
    std::string expected;          // the bytes a reader must return
    const char* file;
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class SvxhostPluginTest : public ::testing::TestWithParam<RoundTripCase> {
protected:
    ScratchFolder folder_;
};

TEST_P(SvxhostPluginTest, WrittenImageDecodesToTheMessage) {
    const std::string output = folder_.file(GetParam().file);
    // One pixel per module unless the case sets the module itself.
    std::vector<std::string> args = {"encode", "--resolution", "100"};
    // 0.01in at 100 pixels per inch is exactly one pixel. The dialect 0 case passes 1 itself, a
    // count of pixels, and must meet the same size check below.
    if (std::find(GetParam().args.begin(), GetParam().args.end(), "--module") ==
        GetParam().args.end()) {
        args.insert(args.end(), {"--module", "0.01in"});
    }
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    args.insert(args.end(), {"-o", output});
    const ToolRun run = runTool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // With a file as output the summary goes to standard output, so a successful run has nothing
    // to say on standard error.
    EXPECT_THAT(run.err, IsEmpty());

    // "W x H pixels, symbol S x S modules, 1 pixel per module" with W = H = S + 2.
    std::smatch match;
    // \3 repeats the third group, so the pattern matches only a square symbol. Groups 1 and 2 are
    // the image's width and height.
    ASSERT_TRUE(std::regex_search(run.out, match,
                                  std::regex(R"((\d+) x (\d+) pixels, symbol (\d+) x \3 modules)")))
        << run.out;
    const int side = std::stoi(match[3]);
    // One module of quiet zone on each side, at one pixel per module, adds 2: a 16 x 16 symbol
    // gives 18 x 18 pixels.
    EXPECT_EQ(std::stoi(match[1]), side + 2);
    EXPECT_EQ(std::stoi(match[2]), side + 2);

    // The symbol's side goes along with the pixels because the choice of reader depends on it.
    const std::optional<DecodedSymbol> decoded =
        decodeWithApplicableReader(readScaled(output), side);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->bytes.begin(), decoded->bytes.end()), GetParam().expected);
}

// Two upper-case digits for each byte in ascending order, 512 in all. For 171, 171 / 16 = 10 gives
// A and 171 % 16 = 11 gives B.
std::string allBytesHex() {
    std::string hex;
    for (int b = 0; b < 256; ++b) {
        static constexpr char digits[] = "0123456789ABCDEF";
        hex += {digits[b / 16], digits[b % 16]};
    }
    return hex;
}

// The bytes that allBytesHex spells out, in the same order; the two must change together. The
// first is zero, so the result has to be handled by length.
std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// Between them the rows cover both file formats, a message given as hex digits, and two dialects
// chosen explicitly.
const RoundTripCase roundTripCases[] = {
    {"TextAsPng", {"Hello, world"}, "Hello, world", "hello.png"},
    {"TextAsPbm", {"Hello, world"}, "Hello, world", "hello.pbm"},
    {"DigitsDialect0", {"--dialect", "0", "--module", "1", "0123456789"}, "0123456789", "d.png"},
    {"UpperCaseDialect2", {"--dialect", "2", "ABCDEFGHIJKLMNOP"}, "ABCDEFGHIJKLMNOP", "u.pbm"},
    {"EveryByteValue", {"--hex", allBytesHex()}, allBytes(), "bytes.png"},
    {"LongestLibdmtxSize", {std::string(1500, 'x')}, std::string(1500, 'x'), "big.pbm"},
};

INSTANTIATE_TEST_SUITE_P(RoundTrips, SvxhostPluginTest, ::testing::ValuesIn(roundTripCases),
                         CaseName{});

// Each expected text runs to the line break, so a value with something added at its end would
// fail. The spaces after the labels are part of the comparison.
TEST(SvxhostPlugin, InfoPrintsTheIdentificationStrings) {
    const ToolRun run = runTool({"info"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("software name:       vnd.tolva.swname:TLVX_DataMatrix_BC\n"));
    EXPECT_THAT(run.out, HasSubstr("encoder name:        DataMatrix Barcode Encoder\n"));
    EXPECT_THAT(run.out, HasSubstr("encoder version:     1.0.0.0\n"));
    EXPECT_THAT(run.out, HasSubstr("plug-in description: DataMatrix Barcode Symbology plug-in\n"));
    EXPECT_THAT(run.out, HasSubstr("plug-in version:     7.0.0.0\n"));
}

TEST(SvxhostPlugin, TheThreeDialectsDrawTheSameImage) {
    ScratchFolder folder;
    // Dialect 0 takes the module in pixels and the other two as a length; at 300 pixels per inch,
    // 0.01in is the same 3 pixels.
    const std::vector<std::vector<std::string>> dialects = {
        {"--dialect", "0", "--module", "3"},
        {"--dialect", "1", "--module", "0.01in"},
        {"--dialect", "2", "--module", "0.01in"},
    };
    for (std::size_t d = 0; d < dialects.size(); ++d) {
        std::vector<std::string> args = {"encode", "--resolution", "300", "--width", "0.5in"};
        args.insert(args.end(), dialects[d].begin(), dialects[d].end());
        args.insert(args.end(), {"Dialects", "-o", folder.file(std::to_string(d) + ".pbm")});
        ASSERT_EQ(runTool(args).status, 0) << d;
    }
    const std::string first = readFile(folder.file("0.pbm"));
    // P4 is the header of a binary PBM, and 0.5in at 300 pixels per inch is 150 pixels wide.
    // Checking the first file guards against three equal but wrong ones.
    EXPECT_THAT(first, HasSubstr("P4\n150 "));
    // PBM stores bare pixels after a short header, so equal files mean equal images.
    EXPECT_EQ(readFile(folder.file("1.pbm")), first);
    EXPECT_EQ(readFile(folder.file("2.pbm")), first);
}

TEST(SvxhostPlugin, MessageFromStandardInput) {
    ScratchFolder folder;
    std::ofstream(folder.file("message"), std::ios::binary) << "from stdin\n";
    // --file - takes the message from standard input, which runTool connects to the file passed as
    // its last argument. The final line break belongs to the message and must come back from the
    // symbol.
    const ToolRun run = runTool({"encode", "--resolution", "100", "--module", "0.01in", "--file",
                                 "-", "-o", folder.file("in.png")},
                                {}, folder.file("message"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<DecodedSymbol> decoded = decodeWithZxing(readScaled(folder.file("in.png")));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->bytes.begin(), decoded->bytes.end()), "from stdin\n");
}

struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// Has no folder member; the test makes its own, so that it can check that nothing was left in it.
class SvxhostPluginFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SvxhostPluginFailureTest, PluginsCodeBecomesMessageAndStatus) {
    ScratchFolder folder;
    std::vector<std::string> args = {"encode"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // The output path is valid and writable, so the failure has to come from the message or the
    // geometry.
    args.insert(args.end(), {"-o", folder.file("out.png")});
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, GetParam().status);
    // Only part of the text is compared, so the wording around it may change; the status must
    // match exactly.
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    // A refused encode must not leave an empty or partial out.png.
    EXPECT_THAT(folder.entries(), IsEmpty());
}

// Each row is meant to trip one check alone. At a resolution of 0.5 a 4in module is still 2
// pixels, so the resolution is at fault and not the module. At the default 300, 0.001in is 0.3 of
// a pixel; dialect 0 reaches the same code with a count of 0.
const FailureCase failureCases[] = {
    {"MessageTooBig", {std::string(4000, 'x')}, 19, "too long for any square"},
    {"ImageTooSmall", {"--width", "0.01in", "Hello"}, 20, "too small for the symbol"},
    {"ResolutionBelowOne",
     {"--resolution", "0.5", "--module", "4in", "Hello"},
     25,
     "resolution is below 1"},
    {"ModuleBelowOnePixel", {"--module", "0.001in", "Hello"}, 29, "module size is below one pixel"},
    {"Dialect0ModuleOfNoPixels",
     {"--dialect", "0", "--module", "0", "Hello"},
     29,
     "module size is below one pixel"},
};

INSTANTIATE_TEST_SUITE_P(Failures, SvxhostPluginFailureTest, ::testing::ValuesIn(failureCases),
                         CaseName{});

} // namespace
} // namespace svx::test
