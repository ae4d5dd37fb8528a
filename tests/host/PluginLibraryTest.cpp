// SPDX-License-Identifier: Apache-2.0
// Loading a plug-in file and the version handshake, against the fake plug-in.
#include "host/PluginLibrary.h"

#include "host/HostError.h"
#include "tests/host/FakePluginFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace svx::test {
namespace {

using host::HostError;
using host::PluginLibrary;
using ::testing::HasSubstr;

// Loads real shared libraries and checks both sides of the handshake: what the loader reports when
// a step fails, and what the plug-in's entry function does with a version it does not accept.
// Successful loads are examined through the function table, and failing ones through the text of
// the exception. Two tests first change the fake's behaviour with the fixture's set, which has to
// come before the load.
class PluginLibraryTest : public FakePluginFixture {};

// Turns a load into its error text. A load that succeeds gives "loaded", so a test that expects a
// failure shows that word instead of passing unnoticed.
std::string loadError(const std::string& path) {
    try {
        PluginLibrary library(path);
    } catch (const HostError& error) {
        return error.what();
    }
    return "loaded";
}

TEST_F(PluginLibraryTest, LoadsTheFakeAndFillsEverySlot) {
    PluginLibrary library(fakePath);
    const SVXInterfaceTable& table = library.table();
    EXPECT_NE(table.getSoftwareName, nullptr);
    EXPECT_NE(table.freeResult, nullptr);
    EXPECT_EQ(table.noOperation(), 0);
    EXPECT_EQ(library.path(), fakePath);
}

TEST_F(PluginLibraryTest, EntryRefusesOtherVersionsAndLeavesTheTableAlone) {
    PluginLibrary library(fakePath);
    // Starts with every slot null, so a slot that is filled later can only come from the entry
    // function.
    SVXInterfaceTable table{};
    EXPECT_EQ(library.entry()(0x6000, nullptr, &table), 0);
    EXPECT_EQ(table.generate, nullptr);
    EXPECT_EQ(library.entry()(SVX_INTERFACE_VERSION, nullptr, &table), 1);
    EXPECT_NE(table.generate, nullptr);
}

TEST_F(PluginLibraryTest, MissingFileIsReportedAsNotFound) {
    EXPECT_THAT(loadError("/nonexistent/DataMatrix.svx"),
                HasSubstr("plug-in not found: /nonexistent/DataMatrix.svx"));
}

TEST_F(PluginLibraryTest, FileThatIsNoLibraryIsReportedAsNotLoadable) {
    const auto path = std::filesystem::temp_directory_path() / "svx-host-not-a-library.svx";
    // The stream is a temporary, so the file is written out and closed before the load below opens
    // it.
    std::ofstream(path) << "not a shared library\n";
    EXPECT_THAT(loadError(path.string()), HasSubstr("plug-in not loadable: " + path.string()));
    std::filesystem::remove(path);
}

TEST_F(PluginLibraryTest, LibraryWithoutTheEntryIsNotAPlugin) {
    EXPECT_THAT(loadError(SVX_FAKE_NO_ENTRY_PATH),
                HasSubstr("does not export GetQuorvinSVXInterface"));
}

TEST_F(PluginLibraryTest, RefusedVersionIsReported) {
    set("SVX_FAKE_VERSION", "0x6000");
    EXPECT_THAT(loadError(fakePath), HasSubstr("refused interface version 0x7000"));
}

TEST_F(PluginLibraryTest, EmptySlotIsReported) {
    set("SVX_FAKE_EMPTY_SLOT", "11");
    EXPECT_THAT(loadError(fakePath), HasSubstr("left slot 11 of its function table empty"));
}

TEST_F(PluginLibraryTest, MovedLibraryStaysLoadedAndKeepsItsTableInPlace) {
    PluginLibrary first(fakePath);
    const SVXInterfaceTable* table = &first.table();
    PluginLibrary second(std::move(first));
    // The table keeps its address when its owner moves, so pointers taken earlier stay usable.
    EXPECT_EQ(&second.table(), table);
    PluginLibrary third(fakePath);
    // Move assignment onto an object that already holds a library: it has to take over the
    // other's, and calls through its table must still reach loaded code.
    third = std::move(second);
    EXPECT_EQ(third.table().noOperation(), 0);
    // The null table does no harm here because 0x7001 is refused before the table is written.
    EXPECT_EQ(third.entry()(0x7001, nullptr, nullptr), 0);
}

} // namespace
} // namespace svx::test
