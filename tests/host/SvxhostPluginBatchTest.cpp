// SPDX-License-Identifier: Apache-2.0
// svxhost batch over the real plug-in: what it writes reads back as the messages.
#include "host/tool/ImageFiles.h"
#include "host/tool/SvgRaster.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"
#include "tests/support/Decoders.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <regex>

namespace svx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The message a file holds, read back with zxing-cpp (3 pixels per module by default).
std::string decodeFile(const std::string& path) {
    const std::optional<GrayImage> image = host::readImageFile(path);
    // The two failure texts match no message used here, so a failed comparison shows whether
    // reading or decoding went wrong.
    if (!image) {
        return "<unreadable>";
    }
    const std::optional<DecodedSymbol> decoded = decodeWithZxing(*image);
    // Building the string from a range keeps zero bytes, which one of the batch messages starts
    // with.
    return decoded ? std::string(decoded->bytes.begin(), decoded->bytes.end()) : "<no symbol>";
}

// Whole pixels from the top-left corner of the view box, with the group's translation already
// added.
struct SvgRect {
    int x, y, width, height;
};

// What an SVG file from svxhost draws, parsed here on its own: the view box, the physical size,
// and the dark rectangles, moved by their group's translation.
struct SvgDrawing {
    // Both stay 0 when the svg tag does not match, so the comparison with the PBM's size then
    // fails.
    int width = 0;
    int height = 0;
    std::string size; // the width and height attributes, e.g. width="0.18in" height="0.18in"
    std::vector<SvgRect> rects;
};

// Reads the header first, then cuts the text at the dark group and collects the rectangles from
// there on. The patterns expect one exact order of attributes, so a change in how the SVG is
// written needs a change here.
SvgDrawing parseSvg(const std::string& text) {
    SvgDrawing drawing;
    std::smatch match;
    if (std::regex_search(text, match,
                          std::regex(R"re(<svg [^>]*(width="[^"]*" height="[^"]*") )re"
                                     R"re(viewBox="0 0 (\d+) (\d+)")re"))) {
        drawing.size = match[1];
        drawing.width = std::stoi(match[2]);
        drawing.height = std::stoi(match[3]);
    }
    // find gives npos when there is no dark group, and substr would throw on that; the min turns
    // it into an empty string with no rectangles. The result needs a name because match and the
    // iterator below point into it. Rectangles drawn before the group are left out.
    const std::string dark = text.substr(std::min(text.find("<g fill=\"#000\""), text.size()));
    int dx = 0;
    int dy = 0;
    // Without a matching transform the offsets stay 0. The ^ ties the match to the group that the
    // text was cut at.
    if (std::regex_search(
            dark, match,
            std::regex(R"re(^<g fill="#000" transform="translate\((\d+) (\d+)\)">)re"))) {
        dx = std::stoi(match[1]);
        dy = std::stoi(match[2]);
    }
    // The iterator keeps a pointer to the regex, so it must be a named object that outlives the
    // loop.
    const std::regex rect(R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"/>)re");
    for (std::sregex_iterator it(dark.begin(), dark.end(), rect), end; it != end; ++it) {
        // Under translate(3 3), a 3 x 3 rectangle at 0,0 is stored as {3, 3, 3, 3}.
        drawing.rects.push_back({dx + std::stoi((*it)[1]), dy + std::stoi((*it)[2]),
                                 std::stoi((*it)[3]), std::stoi((*it)[4])});
    }
    return drawing;
}

class SvxhostPluginBatchTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content) {
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete when the path is handed to the tool.
        std::ofstream(folder_.file(name), std::ios::binary) << content;
        return folder_.file(name);
    }
    ScratchFolder folder_;
};

TEST_F(SvxhostPluginBatchTest, MixedMessagesWithEscapesRoundTripAndTheTooLongOneFails) {
    const std::string in = write("in.txt", "12345678\n"
                                           "Hello, world\n"
                                           "\\x00\\xFF\\x80 binary\n"
                                           "back\\\\slash \\\\x41\n"
                                           "UPPER CASE 123\n" +
                                               std::string(4000, 'x') +
                                               "\n"
                                               "last\n" +
                                               std::string(3000, '7') + "\n");
    const ToolRun run = runTool({"batch", "--input", in, "-d", folder_.file("out"), "--threads",
                                 "4", "--verify", "--name", "m%d.png"});
    EXPECT_EQ(run.status, 8);
    EXPECT_THAT(run.err, HasSubstr("svxhost: line 6: the message is too long"));
    EXPECT_THAT(run.out, HasSubstr("batch: 7 symbols written to " + folder_.file("out") +
                                   " (7 verified), 1 failed"))
        << "the 3000 digits make a 144 x 144 symbol, verified with libdmtx";
    EXPECT_THAT(run.out, HasSubstr("1 failed (ERR_MESSAGE_TOO_BIG (code 9): 1)"));
    EXPECT_EQ(decodeFile(folder_.file("out/m1.png")), "12345678");
    EXPECT_EQ(decodeFile(folder_.file("out/m2.png")), "Hello, world");
    // The length is spelled out because the text starts with a zero byte, where a plain C string
    // would end: 3 escaped bytes and the 7 characters of " binary" make 10.
    EXPECT_EQ(decodeFile(folder_.file("out/m3.png")), std::string("\x00\xFF\x80 binary", 10));
    EXPECT_EQ(decodeFile(folder_.file("out/m4.png")), "back\\slash \\x41");
    EXPECT_EQ(decodeFile(folder_.file("out/m5.png")), "UPPER CASE 123");
    EXPECT_EQ(decodeFile(folder_.file("out/m7.png")), "last");
    // The content is not decoded here; --verify has read it back and it is among the 7 verified.
    // Its 3000 digits take 1500 codewords, above the 1304 of a 132 x 132 symbol, hence 144 x 144.
    EXPECT_TRUE(std::filesystem::exists(folder_.file("out/m8.png")));
    EXPECT_FALSE(std::filesystem::exists(folder_.file("out/m6.png")));
}

TEST_F(SvxhostPluginBatchTest, CsvQuotingReachesTheSymbols) {
    // The rows cover a comma inside quotes, doubled quotes that stand for one, a line break inside
    // a field, and an empty field. The last row shows that \x escapes work in CSV input too: \x21
    // is "!". The extension of each name picks that row's format.
    const std::string in = write("in.csv", "file,note,message\r\n"
                                           "a.pbm,x,\"comma, inside\"\r\n"
                                           "b.png,y,\"say \"\"hi\"\"\"\r\n"
                                           "c.pbm,z,\"two\nlines\"\r\n"
                                           "d.png,,plain\\x21\r\n");
    const ToolRun run = runTool({"batch", "--csv", "--input", in, "--name-column", "file", "-d",
                                 folder_.file("out"), "--verify"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(decodeFile(folder_.file("out/a.pbm")), "comma, inside");
    EXPECT_EQ(decodeFile(folder_.file("out/b.png")), "say \"hi\"");
    EXPECT_EQ(decodeFile(folder_.file("out/c.pbm")), "two\nlines");
    EXPECT_EQ(decodeFile(folder_.file("out/d.png")), "plain!");
}

TEST_F(SvxhostPluginBatchTest, SvgAndEveryNthVerification) {
    if (!host::svgRendererAvailable()) {
        GTEST_SKIP() << "built without librsvg, which verification of SVG needs";
    }
    std::string lines;
    for (int i = 1; i <= 30; ++i) {
        lines += "item " + std::to_string(i) + "\n";
    }
    const ToolRun run =
        runTool({"batch", "--input", write("in.txt", lines), "-d", folder_.file("out"), "--name",
                 "%02d.svg", "--verify-every", "10", "--threads", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("batch: 30 symbols written to " + folder_.file("out") +
                                   " (3 verified), 0 failed"));
    std::ifstream svg(folder_.file("out/07.svg"));
    const std::string text{std::istreambuf_iterator<char>(svg), std::istreambuf_iterator<char>()};
    EXPECT_THAT(text, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    // The first rectangle is a single 3-pixel module because the top edge of a Data Matrix symbol
    // alternates dark and light, starting dark at the left.
    EXPECT_THAT(text, HasSubstr("<g fill=\"#000\" transform=\"translate(3 3)\">\n"
                                "<rect x=\"0\" y=\"0\" width=\"3\" height=\"3\"/>"))
        << "the top-left module, one module of quiet zone in";
}

struct SvgGeometryCase {
    const char* name;
    std::vector<std::string> args; // geometry options
    int modulePixels;
    const char* size; // the SVG's width and height attributes
    friend void PrintTo(const SvgGeometryCase& c, std::ostream* os) { *os << c.name; }
};

// The base fixture is a plain Test, so the parameter comes in through WithParamInterface; this
// keeps write() and the scratch folder.
class SvxhostSvgGeometryTest : public SvxhostPluginBatchTest,
                               public ::testing::WithParamInterface<SvgGeometryCase> {};

// The same symbols as PBM and as SVG: the rectangles, painted on the view box, give the PBM's
// pixels exactly, quiet zone and margins included, and each is one whole run of dark modules.
TEST_P(SvxhostSvgGeometryTest, RectanglesPaintThePbmPixels) {
    const std::vector<std::string> messages = {"A", "Hello, world", std::string(3000, '7')};
    std::string csv = "file,message\n";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Each message gets one PBM row and one SVG row in the same run, so both images come from
        // identical options. The quotes are needed for the comma in "Hello, world".
        csv += std::to_string(i) + ".pbm,\"" + messages[i] + "\"\n";
        csv += std::to_string(i) + ".svg,\"" + messages[i] + "\"\n";
    }
    std::vector<std::string> args = {"batch",
                                     "--csv",
                                     "--input",
                                     write("in.csv", csv),
                                     "--name-column",
                                     "file",
                                     "-d",
                                     folder_.file("out"),
                                     "-q"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = runTool(args);
    ASSERT_EQ(run.status, 0) << run.err;

    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE("message " + std::to_string(i));
        const std::optional<GrayImage> pbm =
            host::readImageFile(folder_.file("out/" + std::to_string(i) + ".pbm"));
        ASSERT_TRUE(pbm.has_value());
        const SvgDrawing svg =
            parseSvg(readFile(folder_.file("out/" + std::to_string(i) + ".svg")));
        // These stop the test on a mismatch because at() below uses the SVG's width to index the
        // PBM's pixels.
        ASSERT_EQ(svg.width, pbm->width);
        ASSERT_EQ(svg.height, pbm->height);
        // The expected size is written for "Hello, world": 12 characters fill a 16 x 16 symbol, 18
        // modules with the quiet zone. The other messages give other symbol sizes.
        if (i == 1) {
            EXPECT_EQ(svg.size, GetParam().size);
        }

        // Starts all white, as 255; each rectangle then sets its pixels to 0.
        std::vector<std::uint8_t> painted(pbm->pixels.size(), 255);
        const auto at = [&](int x, int y) {
            return static_cast<std::size_t>(y) * static_cast<std::size_t>(svg.width) +
                   static_cast<std::size_t>(x);
        };
        ASSERT_THAT(svg.rects, Not(IsEmpty()));
        for (const SvgRect& r : svg.rects) {
            // Must hold before any pixel is read or painted, since a rectangle beyond the view box
            // would index outside the vectors.
            ASSERT_TRUE(r.x + r.width <= svg.width && r.y + r.height <= svg.height);
            EXPECT_EQ(r.height, GetParam().modulePixels);
            EXPECT_EQ(r.width % GetParam().modulePixels, 0);
            // A whole run: light, or the edge, on either side.
            EXPECT_TRUE(r.x == 0 || pbm->pixels[at(r.x - 1, r.y)] == 255);
            // The edge test comes first: at the right edge, the next index would be the first
            // pixel of the following row.
            EXPECT_TRUE(r.x + r.width == svg.width || pbm->pixels[at(r.x + r.width, r.y)] == 255);
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    EXPECT_EQ(painted[at(x, y)], 255) << "rectangles overlap at " << x << "," << y;
                    painted[at(x, y)] = 0;
                }
            }
        }
        // A missing rectangle leaves 255 where the PBM has 0, and a surplus one does the reverse,
        // so equality covers both.
        EXPECT_EQ(painted, pbm->pixels);
    }
}

// The sizes are 18 modules times the module's pixels, divided by the resolution. At the default
// 300 that is 54 / 300 = 0.18in for 3 pixels; at 600, a module of 0.0117in is 7.02 pixels, taken
// as 7, and 126 / 600 = 0.21in. In the last case the 3000 digits need 146 x 3 = 438 pixels, which
// still fits the height of 450.
const SvgGeometryCase svgGeometryCases[] = {
    {"OnePixelModules",
     {"--dialect", "0", "--module", "1"},
     1,
     R"(width="0.06in" height="0.06in")"},
    {"DefaultThreePixels", {}, 3, R"(width="0.18in" height="0.18in")"},
    {"SevenPixelsAt600Dpi",
     {"--resolution", "600", "--module", "0.0117in"},
     7,
     R"(width="0.21in" height="0.21in")"},
    {"WiderTallerImage",
     {"--width", "1.6in", "--height", "1.5in"},
     3,
     R"(width="1.6in" height="1.5in")"},
};

INSTANTIATE_TEST_SUITE_P(Geometries, SvxhostSvgGeometryTest, ::testing::ValuesIn(svgGeometryCases),
                         CaseName{});

} // namespace
} // namespace svx::test
