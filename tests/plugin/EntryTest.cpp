// SPDX-License-Identifier: Apache-2.0
// The exported entry: the version handshake, and the library's one exported symbol.
#include "tests/plugin/DynamicSymbols.h"
#include "tests/plugin/LoadedPlugin.h"

#include <ostream>

namespace svx::test {
namespace {

struct HandshakeCase {
    const char* name;
    std::int32_t version;
    bool accepted;
    friend void PrintTo(const HandshakeCase& c, std::ostream* os) { *os << c.name; }
};

// The refused versions rule out looser comparisons: 0x6000 and 0 would pass an "at most" test,
// 0x7001 an "at least" test, and -1 an "at least" test made on unsigned values. 0x00700000 is
// 0x7000 with its four bytes reversed.
constexpr HandshakeCase handshakeCases[] = {
    {"version_0x7000", 0x7000, true}, {"older_0x6000", 0x6000, false},
    {"newer_0x7001", 0x7001, false},  {"zero", 0, false},
    {"all_bits", -1, false},          {"byte_swapped_0x00700000", 0x00700000, false},
};

class Handshake : public LoadedPlugin, public ::testing::WithParamInterface<HandshakeCase> {};

TEST_P(Handshake, FillsTheWholeTableOnlyForItsVersion) {
    SVXInterfaceTable filled;
    // A known pattern in every byte makes both outcomes visible: a slot left unwritten on success
    // differs from the loader's table, and a single byte written on refusal differs from the copy
    // taken next.
    std::memset(&filled, 0x5A, sizeof filled);
    const SVXInterfaceTable before = filled;
    const unsigned char answer = library.entry()(GetParam().version, nullptr, &filled);
    if (GetParam().accepted) {
        EXPECT_EQ(answer, 1);
        // The same 13 functions in the same slots as the loader's own handshake received.
        EXPECT_EQ(std::memcmp(&filled, &table(), sizeof filled), 0);
    } else {
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(std::memcmp(&filled, &before, sizeof filled), 0) << "table touched";
    }
}

INSTANTIATE_TEST_SUITE_P(GetQuorvinSVXInterface, Handshake, ::testing::ValuesIn(handshakeCases));

TEST_F(LoadedPlugin, EntryIgnoresReservedAndAnswersAgainAndAgain) {
    // Reserved is non-null here and null in the handshake cases, with the same table either way.
    // Repeating the call shows that the entry is not used up by its first success; the table
    // starts zeroed each time, so no round can pass on an earlier one's contents.
    for (int call = 0; call < 3; ++call) {
        SVXInterfaceTable filled{};
        int reserved = 0;
        EXPECT_EQ(library.entry()(SVX_INTERFACE_VERSION, &reserved, &filled), 1);
        EXPECT_EQ(std::memcmp(&filled, &table(), sizeof filled), 0);
    }
}

TEST_F(LoadedPlugin, EntryRefusesANullTable) {
    // The version is the accepted one, so the refusal can come only from the missing table.
    EXPECT_EQ(library.entry()(SVX_INTERFACE_VERSION, nullptr, nullptr), 0);
}

// The slots answer in slot order: each one does what only its own slot does.
TEST_F(LoadedPlugin, SlotsSitInTheirPublishedOrder) {
    const SVXInterfaceTable& t = table();
    std::uint32_t length = 0;
    // A null buffer with capacity 0 is a plain length query: the call succeeds and writes only the
    // length.
    ASSERT_EQ(t.getSoftwareName(nullptr, 0, &length), SVX_OK);
    EXPECT_EQ(length, 36u);
    EXPECT_EQ(t.noOperation(), SVX_OK);
    // The same call is refused here, succeeds once createPlugin has run, and is refused again
    // after destroyPlugin. That change is what identifies the create and destroy slots.
    EXPECT_EQ(t.getEncoderName(nullptr, 0, &length), SVX_ERR_INTERNAL) << "before createPlugin";
    ASSERT_EQ(t.createPlugin(nullptr), SVX_OK);
    const SVXGetStringFn strings[] = {t.getEncoderName, t.getEncoderVersion, t.getPluginDescription,
                                      t.getPluginVersion};
    const std::uint32_t lengths[] = {27, 8, 37, 8};
    // Index i stands for slot 4 + i, so getEncoderName is slot 4 and getPluginVersion slot 7; each
    // string is recognised by its length.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(strings[i](nullptr, 0, &length), SVX_OK);
        EXPECT_EQ(length, lengths[i]) << "slot " << 4 + i;
    }
    SVXEncoder* encoder = nullptr;
    SVXCompanion* companion = nullptr;
    ASSERT_EQ(t.createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, &companion), SVX_OK);
    EXPECT_EQ(t.encoderNoOperation(encoder), SVX_OK);
    const SVXMessageRecord message{nullptr, 0};
    SVXImageRecord result = sentinelRecord();
    // No records with a count of 0 is a valid empty list, and the empty message is valid too, so
    // the call gets as far as reading parameters and fails there with SVX_ERR_PARAMETER. No image
    // is made that would need freeing.
    EXPECT_EQ(t.generate(encoder, nullptr, 0, &message, &result), SVX_ERR_PARAMETER);
    const SVXImageRecord empty{};
    EXPECT_EQ(t.freeResult(encoder, &empty), SVX_OK);
    EXPECT_EQ(t.destroyEncoder(encoder, companion), SVX_OK);
    EXPECT_EQ(t.destroyPlugin(), SVX_OK);
    EXPECT_EQ(t.getEncoderName(nullptr, 0, &length), SVX_ERR_INTERNAL) << "after destroyPlugin";
}

TEST(DataMatrixSvx, ExportsTheEntryAndNothingElse) {
    // This reads the library file itself and needs no loaded plug-in, hence TEST without the
    // fixture. Comparing whole vectors fails on an extra symbol as well as on a missing one.
    const std::vector<std::string> exported = definedDynamicSymbols(SVX_PLUGIN_PATH);
    EXPECT_EQ(exported, std::vector<std::string>{"GetQuorvinSVXInterface"});
}

} // namespace
} // namespace svx::test
