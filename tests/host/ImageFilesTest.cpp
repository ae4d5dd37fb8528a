// The image writers and readers, and the module grid found in a raster.
#include "host/tool/ImageFiles.h"

#include "host/tool/AtomicFile.h"
#include "host/tool/SymbolShape.h"
#include "host/tool/ToolError.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/CaseName.h"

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
    RasterView view() const { return RasterView{bytes.data(), width, height, stride}; }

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
    std::vector<std::string> rows(
        static_cast<std::size_t>(top),
        std::string(static_cast<std::size_t>(left + 10 * m + right), '.'));
    for (const std::string& moduleRow : modules) {
        std::string row(static_cast<std::size_t>(left), '.');
        for (const char module : moduleRow) {
            row += std::string(static_cast<std::size_t>(m), module);
        }
        row += std::string(static_cast<std::size_t>(right), '.');
        for (int i = 0; i < m; ++i) {
            rows.push_back(row);
        }
    }
    for (int i = 0; i < bottom; ++i) {
        rows.push_back(rows.front());
    }
    return TestRaster(rows);
}

TEST(ImageFiles, EveryFormatRoundTripsEveryPixelAtAnOddWidth) {
    const TestRaster raster({"#..#.##.#..##", ".#.#.#.#.#.#.", "#############"});
    ScratchFolder folder;
    for (const char* name : {"a.png", "a.pbm", "a.svg"}) {
        {
            host::AtomicFile file(folder.file(name));
            host::writeImage(file.stream(), *host::formatFromExtension(name), raster.view(), {});
            file.commit();
        }
        const std::optional<host::GrayImage> back = host::readImageFile(folder.file(name));
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(back->width, 13);
        EXPECT_EQ(back->height, 3);
        const host::GrayImage expected = host::toGray(raster.view());
        EXPECT_EQ(back->pixels, expected.pixels) << name;
    }
}

TEST(ImageFiles, PbmPaddingBitsAreClear) {
    const TestRaster raster({"#........"});
    ScratchFolder folder;
    {
        host::AtomicFile file(folder.file("p.pbm"));
        host::writeImage(file.stream(), host::ImageFormat::pbm, raster.view(), {});
        file.commit();
    }
    std::ifstream in(folder.file("p.pbm"), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(content, std::string("P4\n9 1\n\x80\x00", 9));
}

TEST(ImageFiles, SvgDrawsModuleRunsAndKeepsTheQuietZone) {
    const TestRaster raster = symbolRaster(2, 3, 3, 4, 4);
    const std::optional<host::SymbolShape> shape = host::findSymbolShape(raster.view());
    ASSERT_TRUE(shape.has_value());
    ScratchFolder folder;
    {
        host::AtomicFile file(folder.file("s.svg"));
        host::writeImage(file.stream(), host::ImageFormat::svg, raster.view(), {300.0, shape});
        file.commit();
    }
    std::ifstream in(folder.file("s.svg"));
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(svg, ::testing::HasSubstr("viewBox=\"0 0 27 27\""));
    EXPECT_THAT(svg, ::testing::HasSubstr("width=\"0.09in\""));
    // The bottom row is one run of ten modules, the top row five single modules.
    EXPECT_THAT(svg, ::testing::HasSubstr("<rect x=\"3\" y=\"21\" width=\"20\" height=\"2\"/>"));
    EXPECT_THAT(svg, ::testing::HasSubstr("<rect x=\"19\" y=\"3\" width=\"2\" height=\"2\"/>"));
    EXPECT_THAT(svg, ::testing::HasSubstr("<rect x=\"11\" y=\"11\" width=\"2\" height=\"2\"/>"));
}

TEST(ImageFiles, FormatComesFromTheExtensionOrName) {
    EXPECT_EQ(host::formatFromExtension("x/label.PNG"), host::ImageFormat::png);
    EXPECT_EQ(host::formatFromExtension("label.pbm"), host::ImageFormat::pbm);
    EXPECT_EQ(host::formatFromExtension("label.svg"), host::ImageFormat::svg);
    EXPECT_EQ(host::formatFromExtension("label"), std::nullopt);
    EXPECT_EQ(host::formatFromName("SVG"), host::ImageFormat::svg);
    EXPECT_EQ(host::formatFromName("gif"), std::nullopt);
}

TEST(ImageFiles, UnreadableOrForeignFilesReadAsNothing) {
    ScratchFolder folder;
    std::ofstream(folder.file("text.png")) << "hello";
    std::ofstream(folder.file("short.pbm"), std::ios::binary) << "P4\n8 8\n\x01";
    std::ofstream(folder.file("circle.svg"))
        << "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 8 8\">\n<g fill=\"#000\">\n"
           "<circle cx=\"4\" cy=\"4\" r=\"2\"/>\n</g>\n</svg>\n";
    std::ofstream(folder.file("outside.svg"))
        << "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 8 8\">\n<g fill=\"#000\">\n"
           "<rect x=\"6\" y=\"0\" width=\"3\" height=\"1\"/>\n</g>\n</svg>\n";
    EXPECT_EQ(host::readImageFile(folder.file("absent.png")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("text.png")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("short.pbm")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("circle.svg")), std::nullopt);
    EXPECT_EQ(host::readImageFile(folder.file("outside.svg")), std::nullopt);
}

struct ShapeCase {
    const char* name;
    int m, left, top, right, bottom;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class SymbolShapeTest : public ::testing::TestWithParam<ShapeCase> {};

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

constexpr ShapeCase shapeCases[] = {
    {"OnePixelTightQuietZone", 1, 1, 1, 1, 1},
    {"ThreePixelsOddMargins", 3, 3, 4, 4, 3},
    {"WideImage", 2, 40, 2, 41, 2},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SymbolShapeTest, ::testing::ValuesIn(shapeCases), CaseName{});

TEST(SymbolShape, AnythingOffTheGridIsNotASymbol) {
    TestRaster stray = symbolRaster(2, 3, 3, 3, 3);
    stray.bytes[0] &= 0x7F; // a dark pixel in the quiet zone's corner
    EXPECT_EQ(host::findSymbolShape(stray.view()), std::nullopt);

    TestRaster halfModule = symbolRaster(2, 3, 3, 3, 3);
    const int x = 3 + 4 * 2; // the first pixel of the interior dark module at (4, 4)
    halfModule.bytes[static_cast<std::size_t>((3 + 4 * 2) * halfModule.stride + x / 8)] |=
        static_cast<std::uint8_t>(0x80 >> (x % 8));
    EXPECT_EQ(host::findSymbolShape(halfModule.view()), std::nullopt);

    const TestRaster blank({"....", "...."});
    EXPECT_EQ(host::findSymbolShape(blank.view()), std::nullopt);
    const TestRaster checkerboard({"#.#.", ".#.#", "#.#.", ".#.#"});
    EXPECT_EQ(host::findSymbolShape(checkerboard.view()), std::nullopt);
}

TEST(AtomicFile, NothingAppearsWithoutACommit) {
    ScratchFolder folder;
    {
        host::AtomicFile file(folder.file("out.png"));
        std::fputs("partial", file.stream());
    }
    EXPECT_THAT(folder.entries(), ::testing::IsEmpty());
    {
        host::AtomicFile file(folder.file("out.png"));
        std::fputs("whole", file.stream());
        file.commit();
    }
    EXPECT_THAT(folder.entries(), ::testing::ElementsAre("out.png"));
    EXPECT_THROW(host::AtomicFile(folder.file("missing/out.png")), host::ToolError);
}

} // namespace
} // namespace svx::test
