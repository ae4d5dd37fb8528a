// SPDX-License-Identifier: Apache-2.0
// The image writers and readers, and the module grid found in a raster.
#include "host/tool/ImageFiles.h"

#include "host/tool/AtomicFile.h"
#include "host/tool/FdWriter.h"
#include "host/tool/ReadBack.h"
#include "host/tool/SvgRaster.h"
#include "host/tool/SymbolShape.h"
#include "host/tool/ToolError.h"
#include "host/tool/UniqueFd.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace svx::test {
namespace {

using host::RasterView;

// A 1-bit raster built from rows of '#' (dark) and '.' (light), in the plug-in's format.
struct TestRaster {
    // Needs at least one row, and the first sets the width for all of them. The bytes start as
    // 0xFF, so light pixels and padding bits are set and only '#' clears a bit: 13 pixels take 2
    // bytes, whose last 3 bits stay set.
    explicit TestRaster(const std::vector<std::string>& rows)
        : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())),
          stride((width + 7) / 8),
          bytes(static_cast<std::size_t>(stride * height), std::uint8_t{0xFF}) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
                    bytes[static_cast<std::size_t>(y * stride + x / 8)] &=
                        static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
                }
            }
        }
    }
    // Points into this object's bytes, so the raster must outlive the view.
    RasterView view() const { return RasterView{bytes.data(), width, height, stride}; }

    // Members are initialised in this order: stride is computed from width, and the size of bytes
    // from stride and height, so moving one changes what the constructor reads.
    int width;
    int height;
    int stride;
    std::vector<std::uint8_t> bytes;
};

// A 10 x 10 symbol's edges (solid left and bottom, clock tracks on top and right) with one
// interior module dark, painted with m pixels per module and the given margins.
TestRaster symbolRaster(int m, int left, int top, int right, int bottom) {
    std::vector<std::string> modules = {
        "#.#.#.#.#.", "#........#", "#.........", "#........#", "#...#.....",
        "#........#", "#.........", "#........#", "#.........", "##########",
    };
    // The top margin, made of light rows as wide as the finished image: left + 10 * m + right.
    std::vector<std::string> rows(
        static_cast<std::size_t>(top),
        std::string(static_cast<std::size_t>(left + 10 * m + right), '.'));
    for (const std::string& moduleRow : modules) {
        std::string row(static_cast<std::size_t>(left), '.');
        for (const char module : moduleRow) {
            // Each module becomes m characters here, and the finished row is repeated m times
            // below, which makes it m x m pixels.
            row += std::string(static_cast<std::size_t>(m), module);
        }
        row += std::string(static_cast<std::size_t>(right), '.');
        for (int i = 0; i < m; ++i) {
            rows.push_back(row);
        }
    }
    for (int i = 0; i < bottom; ++i) {
        // Copies the first row, which is a light one only when top is at least 1, as it is in each
        // call here.
        rows.push_back(rows.front());
    }
    return TestRaster(rows);
}

// Writes one image file through an AtomicFile, as the tool does.
void writeFile(const std::string& path, host::ImageFormat format, const RasterView& view,
               const host::ImageDetails& details) {
    // If writing or flushing fails, the assertion leaves this helper before the commit, but the
    // calling test goes on. The flush must come before the commit, so that no buffered bytes are
    // missing from the file.
    host::AtomicFile file(path);
    host::FdWriter out(file.fd());
    ASSERT_TRUE(host::writeImage(out, format, view, details) && out.flush());
    file.commit();
}

// 13 pixels leave 3 padding bits in the second byte of a row, so a writer or reader that took
// whole bytes for pixels would be caught.
TEST(ImageFiles, EveryFormatRoundTripsEveryPixelAtAnOddWidth) {
    const TestRaster raster({"#..#.##.#..##", ".#.#.#.#.#.#.", "#############"});
    ScratchFolder folder;
    for (const char* name : {"a.png", "a.pbm", "a.svg"}) {
        if (std::string(name) == "a.svg" && !host::svgRendererAvailable()) {
            continue; // SVG is read back by librsvg, absent from this build
        }
        writeFile(folder.file(name), *host::formatFromExtension(name), raster.view(), {});
        const std::optional<host::GrayImage> back = host::readImageFile(folder.file(name));
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(back->width, 13);
        EXPECT_EQ(back->height, 3);
        // The expected gray pixels come from the raster in memory, not from another file, so a
        // fault shared by the formats can't hide.
        const host::GrayImage expected = host::toGray(raster.view());
        EXPECT_EQ(back->pixels, expected.pixels) << name;
    }
}

// Random pixels, so that the compressed data stays about as large as the rows; each row
// repeated, as a module taller than one pixel repeats it.
TestRaster noise(int width, int height, int repeat, unsigned seed) {
    std::vector<std::string> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (y % static_cast<std::size_t>(repeat) != 0) {
            rows[y] = rows[y - 1];
            continue;
        }
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            rows[y] += (seed >> 16) & 1 ? '#' : '.';
        }
    }
    return TestRaster(rows);
}

struct PngSizeCase {
    const char* name;
    int width;
    int height;
    int repeat; // each row this many times
    friend void PrintTo(const PngSizeCase& c, std::ostream* os) { *os << c.name; }
};

class PngSizeTest : public ::testing::TestWithParam<PngSizeCase> {};

// The writer gathers rows for deflate, cuts its output into chunks by size, and writes a row
// that repeats the one above as its difference: each case here takes another path, and every
// file is written on the same thread, through the one deflate stream reset between images.
TEST_P(PngSizeTest, EveryPixelReadsBack) {
    const TestRaster raster = noise(GetParam().width, GetParam().height, GetParam().repeat, 7);
    ScratchFolder folder;
    for (int round = 0; round < 2; ++round) {
        writeFile(folder.file("n.png"), host::ImageFormat::png, raster.view(), {300.0, {}});
        const std::optional<host::GrayImage> back = host::readImageFile(folder.file("n.png"));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width, GetParam().width);
        EXPECT_EQ(back->height, GetParam().height);
        EXPECT_TRUE(back->pixels == host::toGray(raster.view()).pixels) << "round " << round;
    }
}

const PngSizeCase pngSizeCases[] = {
    {"OnePixel", 1, 1, 1},
    {"RowsGatheredInOneCall", 37, 37, 1},
    {"RowsGatheredInSeveralCallsAndSeveralChunks", 999, 700, 1},
    {"RowWiderThanTheGatheringBuffer", 300001, 2, 1},
    {"RepeatedRows", 37, 37, 3},
    {"RepeatedRowsInSeveralChunks", 999, 700, 4},
};

INSTANTIATE_TEST_SUITE_P(PngSizes, PngSizeTest, ::testing::ValuesIn(pngSizeCases), CaseName{});

// PBM marks dark with a set bit, the reverse of the raster: its bytes 0x7F 0xFF must come out as
// 0x80 0x00, with the 7 bits after pixel 8 clear.
TEST(ImageFiles, PbmPaddingBitsAreClear) {
    const TestRaster raster({"#........"});
    ScratchFolder folder;
    writeFile(folder.file("p.pbm"), host::ImageFormat::pbm, raster.view(), {});
    std::ifstream in(folder.file("p.pbm"), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The length is given because the text ends in a zero byte, where a plain literal would stop:
    // 3 + 4 header bytes and 2 of pixels.
    EXPECT_EQ(content, std::string("P4\n9 1\n\x80\x00", 9));
}

TEST(ImageFiles, SvgDrawsModuleRunsAndKeepsTheQuietZone) {
    const TestRaster raster = symbolRaster(2, 3, 3, 4, 4);
    const std::optional<host::SymbolShape> shape = host::findSymbolShape(raster.view());
    ASSERT_TRUE(shape.has_value());
    ScratchFolder folder;
    writeFile(folder.file("s.svg"), host::ImageFormat::svg, raster.view(), {300.0, shape});
    std::ifstream in(folder.file("s.svg"));
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 3 margin + 10 modules * 2 + 4 margin = 27 pixels a side; at 300 per inch that is 0.09
    // inches.
    EXPECT_THAT(svg, ::testing::HasSubstr("viewBox=\"0 0 27 27\""));
    EXPECT_THAT(svg, ::testing::HasSubstr("width=\"0.09in\""));
    // Drawn from the symbol's corner: the bottom row is one run of ten modules, the top row
    // five single modules.
    EXPECT_THAT(svg, ::testing::HasSubstr("<g fill=\"#000\" transform=\"translate(3 3)\">"));
    // Coordinates count from the symbol's corner, so bottom row 9 lies at y = 9 * 2 = 18 and its
    // ten modules are 20 wide.
    EXPECT_THAT(svg, ::testing::HasSubstr("<rect x=\"0\" y=\"18\" width=\"20\" height=\"2\"/>"));
    // The last dark module of the top row is in column 8, hence x = 16. The interior one at (4, 4)
    // is checked next, at x = y = 8.
    EXPECT_THAT(svg, ::testing::HasSubstr("<rect x=\"16\" y=\"0\" width=\"2\" height=\"2\"/>"));
    EXPECT_THAT(svg, ::testing::HasSubstr("<rect x=\"8\" y=\"8\" width=\"2\" height=\"2\"/>"));
}

// Case doesn't matter for either lookup, and an unknown name or a missing extension gives no
// format instead of an error.
TEST(ImageFiles, FormatComesFromTheExtensionOrName) {
    EXPECT_EQ(host::formatFromExtension("x/label.PNG"), host::ImageFormat::png);
    EXPECT_EQ(host::formatFromExtension("label.pbm"), host::ImageFormat::pbm);
    EXPECT_EQ(host::formatFromExtension("label.svg"), host::ImageFormat::svg);
    EXPECT_EQ(host::formatFromExtension("label"), std::nullopt);
    EXPECT_EQ(host::formatFromName("SVG"), host::ImageFormat::svg);
    EXPECT_EQ(host::formatFromName("gif"), std::nullopt);
}

// The files are, in turn, not a PNG at all, a PBM with 1 of its 8 pixel bytes, an SVG cut inside
// an attribute, and a well-formed SVG without a size.
TEST(ImageFiles, UnreadableOrForeignFilesReadAsNothing) {
    ScratchFolder folder;
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // file before they are read below.
    std::ofstream(folder.file("text.png")) << "hello";
    std::ofstream(folder.file("short.pbm"), std::ios::binary) << "P4\n8 8\n\x01";
    std::ofstream(folder.file("broken.svg")) << "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 8";
    std::ofstream(folder.file("no-view-box.svg"))
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
    EXPECT_EQ(host::readImageFile(folder.file("absent.png")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("text.png")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("short.pbm")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("broken.svg")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("no-view-box.svg")), std::nullopt);
}

// m is the pixels per module; the four margins are in pixels too and are passed to symbolRaster in
// this order.
struct ShapeCase {
    const char* name;
    int m, left, top, right, bottom;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class SymbolShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// symbolRaster paints a symbol with known numbers and findSymbolShape must recover them from the
// pixels alone.
TEST_P(SymbolShapeTest, FindsTheGridWhateverTheMargins) {
    const ShapeCase& c = GetParam();
    const TestRaster raster = symbolRaster(c.m, c.left, c.top, c.right, c.bottom);
    const std::optional<host::SymbolShape> shape = host::findSymbolShape(raster.view());
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->side, 10);
    EXPECT_EQ(shape->modulePixels, c.m);
    EXPECT_EQ(shape->left, c.left);
    EXPECT_EQ(shape->top, c.top);
}

// Margins differ from side to side so that swapped ones would show. WideImage is 40 + 20 + 41 =
// 101 pixels wide but only 2 + 20 + 2 = 24 high, so the symbol can't be found by assuming a square
// image.
constexpr ShapeCase shapeCases[] = {
    {"OnePixelTightQuietZone", 1, 1, 1, 1, 1},
    {"ThreePixelsOddMargins", 3, 3, 4, 4, 3},
    {"WideImage", 2, 40, 2, 41, 2},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SymbolShapeTest, ::testing::ValuesIn(shapeCases), CaseName{});

TEST(SymbolShape, AnythingOffTheGridIsNotASymbol) {
    TestRaster stray = symbolRaster(2, 3, 3, 3, 3);
    // Clears the top bit of the first byte, which is pixel (0, 0).
    stray.bytes[0] &= 0x7F; // a dark pixel in the quiet zone's corner
    EXPECT_EQ(host::findSymbolShape(stray.view()), std::nullopt);

    TestRaster halfModule = symbolRaster(2, 3, 3, 3, 3);
    const int x = 3 + 4 * 2; // the first pixel of the interior dark module at (4, 4)
    // Setting the bit makes the pixel light, so one module has 3 dark pixels and 1 light one. The
    // raster is 26 wide with 4 bytes per row, so pixel (11, 11) is mask 0x10 in byte 11 * 4 + 1 =
    // 45.
    halfModule.bytes[static_cast<std::size_t>((3 + 4 * 2) * halfModule.stride + x / 8)] |=
        static_cast<std::uint8_t>(0x80 >> (x % 8));
    EXPECT_EQ(host::findSymbolShape(halfModule.view()), std::nullopt);

    // Without a dark pixel there are no edges to measure from.
    const TestRaster blank({"....", "...."});
    EXPECT_EQ(host::findSymbolShape(blank.view()), std::nullopt);
    // Alternates everywhere, so it lacks the solid left and bottom edges.
    const TestRaster checkerboard({"#.#.", ".#.#", "#.#.", ".#.#"});
    EXPECT_EQ(host::findSymbolShape(checkerboard.view()), std::nullopt);
}

// The shape is found in the original raster, not in the file, so damage to the file can't shift
// the grid it is compared with.
host::ReadBack readBackFile(const std::string& path, host::ImageFormat format,
                            const TestRaster& raster) {
    const host::UniqueFd fd(::open(path.c_str(), O_RDONLY));
    return host::readBack(fd.get(), format, raster.view(), host::findSymbolShape(raster.view()));
}

// Each row pairs a format with one change to the finished file and the words expected in the
// report.
struct TamperCase {
    const char* name;
    host::ImageFormat format;
    // Changes the file's text; an identity leaves it as written.
    std::string (*tamper)(std::string);
    const char* problem; // empty: the file reads back as the image
    friend void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }
};

class ReadBackTest : public ::testing::TestWithParam<TamperCase> {};

// A 10 x 10 symbol at 3 pixels per module read back from its file: the reader's image is the
// module grid with a one-module quiet zone at 3 pixels per module, whatever the module size
// in the file; any change to the file's pixels is found.
TEST_P(ReadBackTest, FindsEveryChangeAndSamplesTheModules) {
    if (GetParam().format == host::ImageFormat::svg && !host::svgRendererAvailable()) {
        GTEST_SKIP() << "built without librsvg";
    }
    // 4 + 30 + 5 = 39 pixels wide and 3 + 30 + 4 = 37 high; the margins all differ from the
    // one-module quiet zone expected below.
    const TestRaster raster = symbolRaster(3, 4, 3, 5, 4);
    ScratchFolder folder;
    const std::string path = folder.file("symbol");
    writeFile(path, GetParam().format, raster.view(),
              {300.0, host::findSymbolShape(raster.view())});
    const std::string changed = GetParam().tamper(readFile(path));
    // Replaces the whole file, even for unchanged text. The temporary stream closes here, so the
    // read-back sees all the bytes.
    std::ofstream(path, std::ios::binary) << changed;

    const host::ReadBack back = readBackFile(path, GetParam().format, raster);
    // A row with an expected problem ends here, since its reader image is not part of the check.
    if (*GetParam().problem != '\0') {
        EXPECT_THAT(back.problem, ::testing::HasSubstr(GetParam().problem));
        return;
    }
    EXPECT_EQ(back.problem, "");
    // The same symbol at one pixel per module with one-pixel margins is 12 x 12; scaled for the
    // reader it has to be 36 wide, 3 pixels per module.
    const TestRaster modules = symbolRaster(1, 1, 1, 1, 1);
    EXPECT_EQ(back.forReader.width, 36);
    EXPECT_EQ(back.forReader.pixels, host::toGray(modules.view(), host::readerScale).pixels);
}

std::string unchanged(std::string text) {
    return text;
}

// The PBM's last byte holds the bottom right pixels, in the quiet zone: 0x02 is pixel 38, the
// last one before the padding bit.
std::string darkenLastPbmByte(std::string text) {
    text.back() = static_cast<char>(text.back() | 0x02);
    return text;
}

// Three bytes are less than one 5-byte PBM row, and in a PNG they fall in the closing chunk, so
// even a small loss at the very end must be noticed.
std::string shortenFile(std::string text) {
    text.resize(text.size() - 3);
    return text;
}

// A byte inside the compressed pixels: the checksum fails, or the pixels do.
std::string flipPngPixelByte(std::string text) {
    // Skips the 4 letters of the chunk name and 4 bytes of its data, to land among the compressed
    // pixels. The exclusive or flips a bit, so the byte is sure to change.
    const std::size_t data = text.find("IDAT") + 8;
    text[data] = static_cast<char>(text[data] ^ 0x10);
    return text;
}

// Shifts the rectangle at the symbol's corner by 6 pixels, two modules of 3, and so leaves the
// corner light. The file must contain this exact text: if find fails, replace throws
// std::out_of_range.
std::string moveFirstSvgRect(std::string text) {
    const std::string first = "<rect x=\"0\" y=\"0\"";
    return text.replace(text.find(first), first.size(), "<rect x=\"6\" y=\"0\"");
}

// The rows as written show that a good file raises no problem; without them the others could pass
// on a check that always complains. Row 36 is the last of the 37, where darkenLastPbmByte makes
// its change.
const TamperCase tamperCases[] = {
    {"PbmAsWritten", host::ImageFormat::pbm, unchanged, ""},
    {"PngAsWritten", host::ImageFormat::png, unchanged, ""},
    {"SvgAsWritten", host::ImageFormat::svg, unchanged, ""},
    {"PbmPixelChanged", host::ImageFormat::pbm, darkenLastPbmByte, "pixel row 36 of the file"},
    {"PbmCut", host::ImageFormat::pbm, shortenFile, "ends early"},
    {"PngPixelsChanged", host::ImageFormat::png, flipPngPixelByte, "PNG"},
    {"PngCut", host::ImageFormat::png, shortenFile, "PNG cannot be decoded"},
    {"SvgModuleMoved", host::ImageFormat::svg, moveFirstSvgRect, "rendered by librsvg, differs"},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadBackTest, ::testing::ValuesIn(tamperCases), CaseName{});

// The SVG is drawn by a real renderer, not parsed by the writer's own rules: a file of paths,
// which svxhost never writes, reads back as the same pixels.
TEST(ReadBack, SvgOfAnyShapeIsRenderedByLibrsvg) {
    if (!host::svgRendererAvailable()) {
        GTEST_SKIP() << "built without librsvg";
    }
    const TestRaster raster = symbolRaster(2, 2, 2, 2, 2);
    std::string svg =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
        std::to_string(raster.width) + " " + std::to_string(raster.height) +
        "\" shape-rendering=\"crispEdges\"><path d=\"";
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            if (raster.view().isDark(x, y)) {
                svg += 'M';
                svg += std::to_string(x);
                svg += ' ';
                svg += std::to_string(y);
                svg += "h1v1h-1z";
            }
        }
    }
    svg += "\"/></svg>\n";
    ScratchFolder folder;
    std::ofstream(folder.file("paths.svg"), std::ios::binary) << svg;
    EXPECT_EQ(readBackFile(folder.file("paths.svg"), host::ImageFormat::svg, raster).problem, "");
}

TEST(AtomicFile, NothingAppearsWithoutACommit) {
    ScratchFolder folder;
    {
        // The inner scope destroys the file object before the folder is listed; that is when an
        // uncommitted file must vanish.
        host::AtomicFile file(folder.file("out.png"));
        ASSERT_TRUE(host::writeAll(file.fd(), "partial", 7));
    }
    // The folder must be wholly empty: neither the target nor a temporary under another name may
    // remain.
    EXPECT_THAT(folder.entries(), ::testing::IsEmpty());
    {
        host::AtomicFile file(folder.file("out.png"));
        ASSERT_TRUE(host::writeAll(file.fd(), "whole", 5));
        file.commit();
    }
    EXPECT_THAT(folder.entries(), ::testing::ElementsAre("out.png"));
    // A missing folder is reported on construction, before anything has been written.
    EXPECT_THROW(host::AtomicFile(folder.file("missing/out.png")), host::ToolError);
}

} // namespace
} // namespace svx::test
