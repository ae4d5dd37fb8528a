// SPDX-License-Identifier: Apache-2.0
// The identification slots 0 and 4 to 7: every string with no buffer, exact, short and tiny ones.
#include "tests/plugin/LoadedPlugin.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace svx::test {
namespace {

// Runs the plug-in's string getters over buffers of many sizes and checks the text, the reported
// length and the bytes that must stay as they were. Each row pairs a pointer to a table member
// with its expected text, so one parameterized body covers all five slots. The parameterized tests
// run with a plug-in object in place; the plain LoadedPlugin tests start without one, which slot 0
// tolerates and the other slots refuse.
struct StringSlot {
    const char* name;
    SVXGetStringFn SVXInterfaceTable::*slot;
    std::string_view text;
    friend void PrintTo(const StringSlot& c, std::ostream* os) { *os << c.name; }
};

const StringSlot stringSlots[] = {
    {"slot0_getSoftwareName", &SVXInterfaceTable::getSoftwareName,
     "vnd.tolva.swname:TLVX_DataMatrix_BC"},
    {"slot4_getEncoderName", &SVXInterfaceTable::getEncoderName, "DataMatrix Barcode Encoder"},
    {"slot5_getEncoderVersion", &SVXInterfaceTable::getEncoderVersion, "1.0.0.0"},
    {"slot6_getPluginDescription", &SVXInterfaceTable::getPluginDescription,
     "DataMatrix Barcode Symbology plug-in"},
    {"slot7_getPluginVersion", &SVXInterfaceTable::getPluginVersion, "7.0.0.0"},
};

constexpr char untouched = '#';

class StringSlotTest : public LoadedPlugin, public ::testing::WithParamInterface<StringSlot> {
protected:
    // Slots 4 to 7 refuse without a plug-in, so one is made before each test; the base destructor
    // destroys it. A constructor cannot use ASSERT_EQ, which returns on failure.
    StringSlotTest() { EXPECT_EQ(table().createPlugin(nullptr), SVX_OK); }
    SVXGetStringFn slot() const { return table().*(GetParam().slot); }
    // Characters without the terminating zero; the lengths the slots report are one more.
    std::uint32_t size() const { return static_cast<std::uint32_t>(GetParam().text.size()); }
};

TEST_P(StringSlotTest, WithoutABufferReportsTheSizeANeededBuffer) {
    std::uint32_t length = 0;
    EXPECT_EQ(slot()(nullptr, 0, &length), SVX_OK);
    EXPECT_EQ(length, size() + 1);
    // With a null buffer the capacity is ignored, so 1000 still gets the size answer.
    EXPECT_EQ(slot()(nullptr, 1000, &length), SVX_OK);
    EXPECT_EQ(length, size() + 1);
}

// Capacities from 0 to well past the string: exactly min(n, capacity - 1) characters and a
// zero are written, nothing at or after the capacity, and lengthOut counts what was written.
TEST_P(StringSlotTest, CopiesWhatFitsAndCutsTheRestSilently) {
    // The longest text has 36 characters, so capacity reaches 39 of the 64 bytes. A text of more
    // than 61 would carry the checks below past the buffer.
    for (std::uint32_t capacity = 0; capacity <= size() + 3; ++capacity) {
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        std::array<char, 64> buffer;
        buffer.fill(untouched);
        std::uint32_t length = 0;
        ASSERT_EQ(slot()(buffer.data(), capacity, &length), SVX_OK);
        // A capacity of 0 is a size query even with a buffer. Leaving here also keeps capacity - 1
        // from wrapping around.
        if (capacity == 0) {
            EXPECT_EQ(length, size() + 1);
            EXPECT_TRUE(
                std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == untouched; }));
            continue;
        }
        const std::uint32_t copied = std::min(size(), capacity - 1);
        EXPECT_EQ(length, copied + 1);
        EXPECT_EQ(std::string_view(buffer.data(), copied), GetParam().text.substr(0, copied));
        EXPECT_EQ(buffer[copied], '\0');
        // Starts at the capacity, not after the zero: bytes in between belong to the caller's
        // stated room and are left unchecked.
        EXPECT_TRUE(std::all_of(buffer.begin() + capacity, buffer.end(),
                                [](char c) { return c == untouched; }));
    }
}

TEST_P(StringSlotTest, ANullLengthOutIsRefusedAndNothingWritten) {
    std::array<char, 64> buffer;
    buffer.fill(untouched);
    // Room for the whole text does not help: without a place for the length the call fails before
    // it writes.
    EXPECT_EQ(slot()(buffer.data(), 64, nullptr), SVX_ERR_INTERNAL);
    EXPECT_EQ(slot()(nullptr, 0, nullptr), SVX_ERR_INTERNAL);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == untouched; }));
}

INSTANTIATE_TEST_SUITE_P(Identification, StringSlotTest, ::testing::ValuesIn(stringSlots));

// The examples hosts are documented with.
TEST_F(LoadedPlugin, IdentificationAnswersAsDocumented) {
    ASSERT_EQ(table().createPlugin(nullptr), SVX_OK);
    char buffer[64];
    std::uint32_t length = 0;
    table().getSoftwareName(nullptr, 0, &length);
    EXPECT_EQ(length, 36u);
    table().getSoftwareName(buffer, 36, &length);
    EXPECT_STREQ(buffer, "vnd.tolva.swname:TLVX_DataMatrix_BC");
    EXPECT_EQ(length, 36u);
    // Nine characters and the zero. The length equals the capacity, as it also does for the exact
    // fit of 36 above, so it alone does not reveal a cut.
    table().getSoftwareName(buffer, 10, &length);
    EXPECT_STREQ(buffer, "vnd.tolva");
    EXPECT_EQ(length, 10u);
    table().getEncoderVersion(nullptr, 0, &length);
    EXPECT_EQ(length, 8u);
    table().getEncoderVersion(buffer, 1, &length);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(length, 1u);
    table().getPluginDescription(nullptr, 0, &length);
    EXPECT_EQ(length, 37u);
    table().getEncoderName(nullptr, 0, &length);
    EXPECT_EQ(length, 27u);
    table().getPluginVersion(buffer, 8, &length);
    EXPECT_STREQ(buffer, "7.0.0.0");
    EXPECT_EQ(length, 8u);
}

TEST_F(LoadedPlugin, SoftwareNameNeedsNoPlugin) {
    char buffer[64];
    std::uint32_t length = 0;
    EXPECT_EQ(table().getSoftwareName(buffer, sizeof buffer, &length), SVX_OK);
    EXPECT_STREQ(buffer, "vnd.tolva.swname:TLVX_DataMatrix_BC");
}

// Slots 4 to 7 without a plug-in have nothing to ask: they refuse and write nothing.
TEST_F(LoadedPlugin, PluginStringsWithoutAPluginAreRefusedUntouched) {
    for (const StringSlot& s : stringSlots) {
        // Slot 0 answers without a plug-in, so it has no refusal to check.
        if (s.slot == &SVXInterfaceTable::getSoftwareName) {
            continue;
        }
        SCOPED_TRACE(s.name);
        std::array<char, 64> buffer;
        buffer.fill(untouched);
        // A value none of these strings could report, so a write to the length shows.
        std::uint32_t length = 0xDEADBEEF;
        EXPECT_EQ((table().*s.slot)(buffer.data(), 64, &length), SVX_ERR_INTERNAL);
        EXPECT_EQ(length, 0xDEADBEEFu);
        EXPECT_TRUE(
            std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == untouched; }));
        EXPECT_EQ((table().*s.slot)(nullptr, 0, &length), SVX_ERR_INTERNAL);
        EXPECT_EQ(length, 0xDEADBEEFu);
    }
}

} // namespace
} // namespace svx::test
