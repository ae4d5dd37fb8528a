// SPDX-License-Identifier: Apache-2.0
// GenParamList: copied from the host's array, first of a name wins, exact case-sensitive names.
#include "params/GenParamList.h"

#include "params/SVXGenParamException.h"
#include "tests/params/HostRecords.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <memory>

namespace svx::test {
namespace {

// 0 means that get() returned, as the reasons these tests expect are 1 and 2. An exception of
// another type is not caught here and fails the test.
std::int32_t reasonOfGet(const GenParamList& list, std::string_view name) {
    try {
        list.get(name);
    } catch (const SVXGenParamException& e) {
        return e.reason;
    }
    return 0;
}

// No records may come as a null address with count 0. The empty name is asked for as well because
// a record may carry it, as one in the fixture below does.
TEST(GenParamList, EmptyFromNoRecordsHoldsNoName) {
    const GenParamList list(nullptr, 0);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_FALSE(list.contains("Width"));
    EXPECT_FALSE(list.contains(""));
    EXPECT_EQ(reasonOfGet(list, "Width"), SVXGenParamException::noSuchName);
}

struct FindCase {
    const char* name;
    const char* query;
    // 7 is an Integer, 9 a Real and 11 a byte string.
    std::int32_t type; // type code of the parameter found; 0: none found
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class GenParamListFind : public ::testing::TestWithParam<FindCase> {
protected:
    // The two Widths differ in kind, so the type code shows which one was found: 7 for the first,
    // where the second would give 9.
    HostRecords host{{integer("Width", 1), real("Width", 2.0), real("Height", 3.0),
                      bytes("Type", "x"), integer("", 0)}};
};

TEST_P(GenParamListFind, MatchesWholeNamesByCaseAndTakesTheFirst) {
    const FindCase& c = GetParam();
    const GenParamList list = host.list();
    EXPECT_EQ(list.contains(c.query), c.type != 0);
    if (c.type == 0) {
        EXPECT_EQ(reasonOfGet(list, c.query), SVXGenParamException::noSuchName);
    } else {
        const GenParam found = list.get(c.query);
        EXPECT_EQ(found.getType(), c.type);
        EXPECT_EQ(found.getName(), c.query);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, GenParamListFind, ::testing::Values(
    FindCase{"firstOfTwoWidths", "Width", 7},
    FindCase{"secondName", "Height", 9},
    FindCase{"bytesName", "Type", 11},
    FindCase{"emptyName", "", 7},
    FindCase{"otherCase", "width", 0},
    FindCase{"allUpper", "TYPE", 0},
    FindCase{"prefix", "Widt", 0},
    FindCase{"longer", "Width ", 0},
    FindCase{"absent", "Resolution", 0}),
    CaseName{});
// clang-format on

TEST(GenParamList, LaterDuplicateIsNeverSeenEvenWithTheKindAsked) {
    HostRecords host{{integer("Width", 1), real("Width", 2.0)}};
    const GenParamList list = host.list();
    EXPECT_EQ(list.size(), 2u);
    try {
        // The first Width decides, so getReal fails on its Integer instead of going on to the Real
        // 2.0 behind it, although size() counts both.
        list.get("Width").getReal();
        FAIL() << "the first Width is an Integer";
    } catch (const SVXGenParamException& e) {
        EXPECT_EQ(e.reason, SVXGenParamException::wrongKind);
    }
    EXPECT_EQ(list.get("Width").getInteger(), 1);
}

TEST(GenParamList, RefersToNoHostMemoryOnceBuilt) {
    // Held by pointer so that the host's memory can be freed while the list lives. The Resolution
    // is changed to 1.0 after the list is built, yet the list must still answer 300.0.
    auto host = std::make_unique<HostRecords>(
        std::vector<HostParam>{bytes("Type", "ScrivlaneData"), real("Resolution", 300.0)});
    const GenParamList list = host->list();
    (*host)[1].value.real = 1.0;
    host.reset(); // frees the records and the byte string they point to
    EXPECT_EQ(list.get("Resolution").getReal(), 300.0);
    const std::vector<std::uint8_t> type = list.get("Type").getBytes();
    EXPECT_EQ(std::string(type.begin(), type.end()), "ScrivlaneData");
}

TEST(GenParamList, CopyIsDeep) {
    HostRecords host{{bytes("Type", "abc")}};
    auto original = std::make_unique<GenParamList>(host.list());
    const GenParamList copy(*original);
    // Both lists must be alive here: different addresses prove separate buffers only while neither
    // has been freed.
    EXPECT_NE(copy.find("Type")->bytesView().data(), original->find("Type")->bytesView().data());
    original.reset();
    EXPECT_EQ(copy.get("Type").getBytes(), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

TEST(GenParamList, RejectsABytesRecordWithALengthButNoAddress) {
    HostRecords host{{real("Width", 1.0), bytes("Type", "abc")}};
    // The length stays 3, so the record promises bytes it does not point to. One such record
    // refuses the whole list, though the Width before it is valid.
    host[1].value.bytes = nullptr;
    try {
        host.list();
        FAIL() << "a null address with 3 bytes was accepted";
    } catch (const SVXGenParamException& e) {
        EXPECT_EQ(e.reason, SVXGenParamException::wrongKind);
    }
}

} // namespace
} // namespace svx::test
