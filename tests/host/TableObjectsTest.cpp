// SPDX-License-Identifier: Apache-2.0
// RAII over the function table: plug-in, encoder and image objects against the fake plug-in.
#include "host/Encoder.h"
#include "host/HostError.h"
#include "host/ParamListBuilder.h"
#include "host/Plugin.h"
#include "host/PluginLibrary.h"
#include "tests/host/FakePluginFixture.h"
#include "tests/support/CaseName.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace svx::test {
namespace {

using host::Encoder;
using host::HostError;
using host::ParamListBuilder;
using host::Plugin;
using host::PluginLibrary;

// Checks that the C++ owners of plug-in, encoder and image objects destroy or free what they hold
// exactly once, through moves, failures and replacement. The fixture loads the library after its
// base is set up and drops it in TearDown, when the objects local to a test body are already gone;
// the table may be used only between the two. Tests switch the fake plug-in to a failing mode with
// set, let owners die in an inner block, then compare the counters.
class TableObjectsTest : public FakePluginFixture {
protected:
    void SetUp() override {
        FakePluginFixture::SetUp();
        library_.emplace(fakePath);
    }
    void TearDown() override { library_.reset(); }

    const SVXInterfaceTable& table() const { return library_->table(); }

    std::optional<PluginLibrary> library_;
    const std::array<std::uint8_t, 5> message_{'H', 'e', 'l', 'l', 'o'};
};

TEST_F(TableObjectsTest, PluginIsCreatedAndDestroyedOnce) {
    {
        Plugin plugin(table());
        // The source of the move is destroyed with the block too, so a total of one shows that it
        // gave up its duty to destroy.
        Plugin moved(std::move(plugin));
        EXPECT_EQ(counters().pluginsCreated, 1);
        EXPECT_EQ(counters().pluginsDestroyed, 0);
    }
    EXPECT_EQ(counters().pluginsDestroyed, 1);
}

TEST_F(TableObjectsTest, FailedPluginCreationCarriesTheCodeAndDestroysNothing) {
    set("SVX_FAKE_CREATE_PLUGIN", "1");
    try {
        Plugin plugin(table());
        FAIL() << "no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.code(), SVX_ERR_CREATE);
    }
    EXPECT_EQ(counters().pluginsDestroyed, 0);
}

TEST_F(TableObjectsTest, IdentificationStringsAreReadWhole) {
    Plugin plugin(table());
    EXPECT_EQ(Plugin::softwareName(table()), "fake.software");
    EXPECT_EQ(plugin.encoderName(), "Fake Encoder");
    EXPECT_EQ(plugin.encoderVersion(), "0.1");
    EXPECT_EQ(plugin.pluginDescription(), "A fake plug-in with canned answers");
    EXPECT_EQ(plugin.pluginVersion(), "0.2");
}

TEST_F(TableObjectsTest, EncoderDestroysBothObjectsOnce) {
    {
        // One Encoder owns two plug-in objects, the encoder and its companion; both must go once
        // although two C++ objects leave the block.
        Encoder encoder(table());
        Encoder moved(std::move(encoder));
        EXPECT_NE(moved.handle(), nullptr);
        EXPECT_NE(moved.companion(), nullptr);
    }
    EXPECT_EQ(counters().encodersCreated, 1);
    EXPECT_EQ(counters().encodersDestroyed, 1);
    EXPECT_EQ(counters().companionsDestroyed, 1);
}

TEST_F(TableObjectsTest, WrongFourCharacterCodeIsAParameterError) {
    try {
        // The second argument replaces the default code. The refusal is thrown by the constructor,
        // so no destructor runs and the destroy count stays 0.
        Encoder encoder(table(), 0x64636E65u);
        FAIL() << "no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.code(), SVX_ERR_PARAMETER);
    }
    EXPECT_EQ(counters().encodersDestroyed, 0);
}

TEST_F(TableObjectsTest, FailedEncoderCreationCarriesTheCode) {
    set("SVX_FAKE_CREATE_ENCODER", "23");
    try {
        Encoder encoder(table());
        FAIL() << "no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.code(), SVX_ERR_INTERNAL);
    }
}

TEST_F(TableObjectsTest, ImageBlockIsFreedExactlyOnceAfterMoves) {
    // Declared outside the block so that it outlives the images: the table's freeResult takes the
    // encoder.
    Encoder encoder(table());
    {
        ParamListBuilder params;
        params.addReal("Resolution", 1.0);
        host::GenerateResult result = encoder.generate(params.records(), message_);
        ASSERT_EQ(result.code, SVX_OK);
        ASSERT_TRUE(result.image.has_value());
        host::ImageBlock image = std::move(*result.image);
        // Three ImageBlock objects now exist, the one left in result.image, image and other, but
        // the last alone owns the memory; hence a single free at the end of the block.
        host::ImageBlock other = std::move(image);
        // Moved onto itself through a second name, which compilers do not warn about.
        host::ImageBlock& same = other;
        other = std::move(same);
        EXPECT_EQ(other.width(), 12);
        EXPECT_EQ(other.height(), 12);
        // One bit per pixel in whole bytes: 12 pixels need (12 + 7) / 8 = 2 bytes a row, and 12
        // rows make 24 bytes.
        EXPECT_EQ(other.stride(), 2);
        EXPECT_EQ(other.byteCount(), 24);
        EXPECT_TRUE(other.isDark(0, 0));
        EXPECT_FALSE(other.isDark(1, 0));
        EXPECT_EQ(counters().lastParamCount, 1u);
        EXPECT_EQ(counters().lastMessageLength, 5u);
        EXPECT_EQ(counters().blocksFreed, 0);
    }
    EXPECT_EQ(counters().blocksAllocated, 1);
    EXPECT_EQ(counters().blocksFreed, 1);
    EXPECT_EQ(counters().badFrees, 0);
}

TEST_F(TableObjectsTest, MoveAssignmentFreesTheImageItReplaces) {
    Encoder encoder(table());
    {
        host::GenerateResult first = encoder.generate({}, message_);
        host::GenerateResult second = encoder.generate({}, message_);
        *first.image = std::move(*second.image);
        // The image held before is freed by the assignment itself; the one moved in goes at the
        // end of the block, making 2.
        EXPECT_EQ(counters().blocksFreed, 1);
    }
    EXPECT_EQ(counters().blocksFreed, 2);
    EXPECT_EQ(counters().badFrees, 0);
}

TEST_F(TableObjectsTest, InconsistentRecordIsRefusedAndStillFreed) {
    set("SVX_FAKE_BAD_RECORD", "1");
    Encoder encoder(table());
    // generate throws here rather than returning a code, so the caller gets no image to free and
    // the block must be released before the exception leaves.
    EXPECT_THROW(encoder.generate({}, message_), HostError);
    EXPECT_EQ(counters().blocksFreed, 1);
}

struct FailureCase {
    const char* name;
    std::int32_t code;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// TableObjectsTest is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GenerateFailureTest : public TableObjectsTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GenerateFailureTest, FailureReturnsTheCodeAndNoImage) {
    set("SVX_FAKE_GENERATE", std::to_string(GetParam().code));
    Encoder encoder(table());
    // Unlike the failed constructors, a failed generate reports through result.code and does not
    // throw.
    const host::GenerateResult result = encoder.generate({}, message_);
    EXPECT_EQ(result.code, GetParam().code);
    EXPECT_FALSE(result.image.has_value());
    EXPECT_EQ(counters().blocksAllocated, 0);
}

// 42 stands here without a named constant and must reach the caller unchanged, like the named
// codes.
constexpr FailureCase failureCases[] = {
    {"Create", SVX_ERR_CREATE},
    {"Parameter", SVX_ERR_PARAMETER},
    {"Encoder", SVX_ERR_ENCODER},
    {"MessageTooBig", SVX_ERR_MESSAGE_TOO_BIG},
    {"ImageTooSmall", SVX_ERR_IMAGE_TOO_SMALL},
    {"Resolution", SVX_ERR_RESOLUTION},
    {"Width", SVX_ERR_WIDTH},
    {"Height", SVX_ERR_HEIGHT},
    {"XSymWidth", SVX_ERR_XSYMWIDTH},
    {"Internal", SVX_ERR_INTERNAL},
    {"Unknown", 42},
};

INSTANTIATE_TEST_SUITE_P(Codes, GenerateFailureTest, ::testing::ValuesIn(failureCases), CaseName{});

} // namespace
} // namespace svx::test
