// SPDX-License-Identifier: Apache-2.0
// Whole symbols: the standard's published example symbols, module for module, from the message
// through selection, error correction and placement to the image.
//
// The expected matrices were produced once by Debian's zint as a black box
// (zint -b 71 --square --dump -d MESSAGE); one row catches a fault anywhere on the way.
#include "host/DialectParams.h"
#include "pipeline/SymbolGenerator.h"
#include "tests/support/CaseName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace svx::test {
namespace {

struct PublishedSymbol {
    const char* name;
    std::string_view message;
    std::vector<std::string> modules; // rows from the top, 1 = dark
    friend void PrintTo(const PublishedSymbol& c, std::ostream* os) { *os << c.name; }
};

// The modules of the image of message at one pixel per module and the default size: the
// symbol starts one pixel in from the top-left corner.
std::vector<std::string> modulesOf(std::string_view message) {
    const host::ParamListBuilder params = host::buildDialectParams(1, {1.0, 0.0, 0.0, 1.0});
    const GenParamList list(params.records().data(),
                            static_cast<std::uint32_t>(params.records().size()));
    ImageRecord image{};
    SymbolGenerator{}.run(
        MessageBytes(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()), list,
        image);
    const std::unique_ptr<std::uint8_t[]> pixels(image.data);
    const std::int32_t stride = (image.width + 7) / 8;
    std::vector<std::string> rows;
    for (std::int32_t y = 1; y + 1 < image.height; ++y) {
        std::string row;
        for (std::int32_t x = 1; x + 1 < image.width; ++x) {
            const bool light =
                (pixels[static_cast<std::size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1;
            row += light ? '0' : '1';
        }
        rows.push_back(row);
    }
    return rows;
}

class PublishedSymbols : public ::testing::TestWithParam<PublishedSymbol> {};

TEST_P(PublishedSymbols, AreMadeModuleForModule) {
    EXPECT_EQ(modulesOf(GetParam().message), GetParam().modules);
}

// clang-format off
const PublishedSymbol publishedSymbols[] = {
    {"digits123456In10x10", "123456", {
        "1010101010",
        "1100101101",
        "1100000100",
        "1100011101",
        "1100001000",
        "1000001111",
        "1110110000",
        "1111011001",
        "1001110100",
        "1111111111",
    }},
    // Selection encodes this one in C40, as the published symbol does.
    {"alternatingLettersAndDigitsIn18x18", "A1B2C3D4E5F6G7H8I9J0K1L2", {
        "101010101010101010",
        "101000101010001111",
        "101100000111000010",
        "100000101110100111",
        "100100000100011100",
        "101011111010101111",
        "100110011111110110",
        "110011101111111101",
        "111111111101111100",
        "101110110100101101",
        "100010110101001110",
        "101101111001100001",
        "110001101010011110",
        "110110100000100011",
        "101101001101011010",
        "100010011001011011",
        "100011000000100100",
        "111111111111111111",
    }},
    {"partNumberIn16x16", "30Q324343430794<OQQ", {
        "1010101010101010",
        "1010101010000001",
        "1010101011101100",
        "1010101010110011",
        "1010101010001100",
        "1010101010001101",
        "1010101010000100",
        "1010101001101001",
        "1010101010000110",
        "1000001001011001",
        "1111111110000100",
        "1101100110010101",
        "1111111001100100",
        "1110010111100101",
        "1110010010100010",
        "1111111111111111",
    }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Standard, PublishedSymbols, ::testing::ValuesIn(publishedSymbols),
                         CaseName{});

} // namespace
} // namespace svx::test
