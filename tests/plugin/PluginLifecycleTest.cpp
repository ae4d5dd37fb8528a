// SPDX-License-Identifier: Apache-2.0
// The plug-in object's lifecycle through slots 1 to 3.
#include "tests/plugin/LoadedPlugin.h"

namespace svx::test {
namespace {

std::int32_t askEncoderName(const SVXInterfaceTable& t) {
    std::uint32_t length = 0;
    return t.getEncoderName(nullptr, 0, &length);
}

TEST_F(LoadedPlugin, DestroyPluginTwiceDoesNothingTheSecondTime) {
    ASSERT_EQ(table().createPlugin(nullptr), SVX_OK);
    EXPECT_EQ(askEncoderName(table()), SVX_OK);
    EXPECT_EQ(table().destroyPlugin(), SVX_OK);
    EXPECT_EQ(askEncoderName(table()), SVX_ERR_INTERNAL);
    EXPECT_EQ(table().destroyPlugin(), SVX_OK);
    EXPECT_EQ(askEncoderName(table()), SVX_ERR_INTERNAL);
}

TEST_F(LoadedPlugin, DestroyPluginWithoutOneOnlyReturns) {
    EXPECT_EQ(table().destroyPlugin(), SVX_OK);
}

TEST_F(LoadedPlugin, NoOperationAnswersInEveryState) {
    EXPECT_EQ(table().noOperation(), SVX_OK);
    ASSERT_EQ(table().createPlugin(nullptr), SVX_OK);
    EXPECT_EQ(table().noOperation(), SVX_OK);
    table().destroyPlugin();
    EXPECT_EQ(table().noOperation(), SVX_OK);
}

TEST_F(LoadedPlugin, PluginCanBeCreatedAgainAfterItsDestruction) {
    int handle = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(table().createPlugin(&handle), SVX_OK);
        EXPECT_EQ(askEncoderName(table()), SVX_OK);
        ASSERT_EQ(table().destroyPlugin(), SVX_OK);
    }
}

// The second plug-in replaces the first, which nothing could reach any more and which is
// therefore destroyed (the leak checker of the sanitizer build would see it otherwise); one
// destroyPlugin then leaves none.
TEST_F(LoadedPlugin, CreatingASecondPluginReplacesTheFirst) {
    ASSERT_EQ(table().createPlugin(nullptr), SVX_OK);
    ASSERT_EQ(table().createPlugin(nullptr), SVX_OK);
    EXPECT_EQ(askEncoderName(table()), SVX_OK);
    EXPECT_EQ(table().destroyPlugin(), SVX_OK);
    EXPECT_EQ(askEncoderName(table()), SVX_ERR_INTERNAL);
}

} // namespace
} // namespace svx::test
