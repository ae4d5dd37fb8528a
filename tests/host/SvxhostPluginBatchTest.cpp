// svxhost batch over the real plug-in: what it writes reads back as the messages.
#include "host/tool/ImageFiles.h"
#include "tests/host/ToolRunner.h"
#include "tests/support/Decoders.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace svx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The message a file holds, read back with zxing-cpp (3 pixels per module by default).
std::string decodeFile(const std::string& path) {
    const std::optional<GrayImage> image = host::readImageFile(path);
    if (!image) {
        return "<unreadable>";
    }
    const std::optional<DecodedSymbol> decoded = decodeWithZxing(*image);
    return decoded ? std::string(decoded->bytes.begin(), decoded->bytes.end()) : "<no symbol>";
}

class SvxhostPluginBatchTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content) {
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
                                               "last\n");
    const ToolRun run = runTool({"batch", "--input", in, "-d", folder_.file("out"), "--threads",
                                 "4", "--verify", "--name", "m%d.png"});
    EXPECT_EQ(run.status, 8);
    EXPECT_THAT(run.err, HasSubstr("svxhost: line 6: the message is too long"));
    EXPECT_THAT(run.out, HasSubstr("batch: 6 symbols written"));
    EXPECT_THAT(run.out, HasSubstr("1 failed (ERR_MESSAGE_TOO_BIG (code 9): 1)"));
    EXPECT_EQ(decodeFile(folder_.file("out/m1.png")), "12345678");
    EXPECT_EQ(decodeFile(folder_.file("out/m2.png")), "Hello, world");
    EXPECT_EQ(decodeFile(folder_.file("out/m3.png")), std::string("\x00\xFF\x80 binary", 10));
    EXPECT_EQ(decodeFile(folder_.file("out/m4.png")), "back\\slash \\x41");
    EXPECT_EQ(decodeFile(folder_.file("out/m5.png")), "UPPER CASE 123");
    EXPECT_EQ(decodeFile(folder_.file("out/m7.png")), "last");
    EXPECT_FALSE(std::filesystem::exists(folder_.file("out/m6.png")));
}

TEST_F(SvxhostPluginBatchTest, CsvQuotingReachesTheSymbols) {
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
    std::string lines;
    for (int i = 1; i <= 30; ++i) {
        lines += "item " + std::to_string(i) + "\n";
    }
    const ToolRun run =
        runTool({"batch", "--input", write("in.txt", lines), "-d", folder_.file("out"), "--name",
                 "%02d.svg", "--verify-every", "10", "--threads", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("batch: 30 symbols written"));
    std::ifstream svg(folder_.file("out/07.svg"));
    const std::string text{std::istreambuf_iterator<char>(svg), std::istreambuf_iterator<char>()};
    EXPECT_THAT(text, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_THAT(text, HasSubstr("<rect x=\"3\" y=\"3\" width=\"3\" height=\"3\"/>"))
        << "the top-left module, one module of quiet zone in";
}

} // namespace
} // namespace svx::test
