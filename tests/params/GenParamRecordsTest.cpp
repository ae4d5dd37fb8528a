// SPDX-License-Identifier: Apache-2.0
// The copy a dialect reader reads: the first record of each name of a name set, its byte string
// copied, whatever else the host's array holds.
#include "params/GenParamRecords.h"

#include "params/GenParamValue.h"
#include "params/SVXGenParamException.h"
#include "tests/params/HostRecords.h"
#include "tests/support/CaseName.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace svx::test {
namespace {

struct NameCase {
    const char* name;
    std::string field; // the record's name field from its start; the rest is zero
    std::string key;
    bool found;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

// Bytes after a name's zero belong to no name.
std::string withJunk(std::string name, std::size_t fieldBytes = genParamNameSize) {
    name.push_back('\0');
    while (name.size() < fieldBytes) {
        name.push_back('x');
    }
    return name;
}

class GenParamRecordsNames : public ::testing::TestWithParam<NameCase> {};

// The record sits among others whose names share the key's first bytes, all of them in the set,
// and the list is read both from the host's array and from a list of parameters.
TEST_P(GenParamRecordsNames, MatchOnlyTheWholeName) {
    const NameCase& c = GetParam();
    HostRecords host({real("Widths", 1.0), real("abcdefghijklmnoq", 2.0)});
    GenParamRecord& record = host.add(real("", 7.0));
    std::memcpy(record.name, c.field.data(), c.field.size());
    GenParamNameSet names;
    names.add("Widths");
    names.add("abcdefghijklmnoq");
    const int slot = names.add(c.key);

    GenParamRecords fromRecords;
    fromRecords.take(host.data(), host.count(), names);
    GenParamRecords fromList;
    fromList.take(host.list(), names);
    for (const GenParamRecords* records : {&fromRecords, &fromList}) {
        const GenParamRecord* found = records->find(slot);
        EXPECT_EQ(found != nullptr, c.found) << (records == &fromList ? "list" : "records");
        if (found != nullptr) {
            EXPECT_EQ(realOf(*found), 7.0);
        }
    }
}

const std::string sixteen = "abcdefghijklmnop";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boundary, GenParamRecordsNames, ::testing::Values(
    NameCase{"shortName", "Width", "Width", true},
    NameCase{"shortNameJunkAfterItsZero", withJunk("Width"), "Width", true},
    NameCase{"keyIsAPrefix", "Width", "Wid", false},
    NameCase{"nameIsAPrefix", "Wid", "Width", false},
    NameCase{"sevenBytesJunkInTheFirstWord", withJunk("Version"), "Version", true},
    NameCase{"eightBytesJunkInTheSecondWord", withJunk("Versions"), "Versions", true},
    NameCase{"fifteenBytes", withJunk("dataColumnCount"), "dataColumnCount", true},
    NameCase{"fifteenBytesKeyLonger", withJunk("dataColumnCount"), "dataColumnCountX", false},
    NameCase{"sixteenBytes", sixteen, sixteen, true},
    NameCase{"sixteenBytesJunkAfterItsZero", withJunk(sixteen), sixteen, true},
    NameCase{"sixteenBytesKeyShorter", sixteen, sixteen.substr(0, 15), false},
    NameCase{"sixteenBytesKeyLonger", sixteen, sixteen + "q", false},
    NameCase{"longName", withJunk("errorCorrectionLevel"), "errorCorrectionLevel", true},
    NameCase{"longNameDiffersInItsTail", "errorCorrectionLevel", "errorCorrectionLevex", false},
    NameCase{"longNameKeyIsAPrefix", "errorCorrectionLevelX", "errorCorrectionLevel", false},
    NameCase{"longestName", std::string(255, 'n'), std::string(255, 'n'), true},
    NameCase{"fieldWithoutZero", std::string(256, 'n'), std::string(255, 'n'), true},
    NameCase{"keyLongerThanAField", std::string(256, 'n'), std::string(256, 'n'), false}),
    CaseName{});
// clang-format on

class GenParamRecordsCopy : public ::testing::Test {
protected:
    GenParamRecordsCopy() {
        width = names.add("Width");
        type = names.add("Type");
        symbology = names.add("Symbology");
    }

    GenParamNameSet names;
    int width = -1;
    int type = -1;
    int symbology = -1;
};

TEST_F(GenParamRecordsCopy, KeepsTheFirstOfANameAndNoOtherName) {
    const HostRecords host({real("Height", 3.0), real("Width", 1.0), real("Width", 2.0)});
    GenParamRecords records;
    records.take(host.data(), host.count(), names);
    ASSERT_NE(records.find(width), nullptr);
    EXPECT_EQ(realOf(*records.find(width)), 1.0);
    EXPECT_EQ(records.find(type), nullptr);
    EXPECT_EQ(records.find(-1), nullptr);
}

// Past the room kept inline as well as within it, each string is the copy's own.
TEST_F(GenParamRecordsCopy, ByteStringsAreCopiedOutOfHostMemory) {
    for (const std::size_t size : {std::size_t{13}, GenParamRecords::inlineStringBytes}) {
        const std::string text(size, 'a');
        const std::string other(size, 'b');
        const HostRecords host({bytes("Type", text), bytes("Symbology", other)});
        GenParamRecords records;
        records.take(host.data(), host.count(), names);
        for (const auto& [slot, expected, sent] : {std::tuple{type, text, host.data()[0]},
                                                   std::tuple{symbology, other, host.data()[1]}}) {
            const std::span<const std::uint8_t> copy = bytesOf(*records.find(slot));
            EXPECT_EQ(std::string(copy.begin(), copy.end()), expected) << size;
            EXPECT_NE(copy.data(), bytesOf(sent).data()) << size;
        }
    }
}

TEST_F(GenParamRecordsCopy, AnEmptyByteStringHasNoAddress) {
    HostRecords host({bytes("Type", "")});
    host[0].value.bytes = reinterpret_cast<const std::uint8_t*>("ignored");
    GenParamRecords records;
    records.take(host.data(), host.count(), names);
    EXPECT_EQ(bytesOf(*records.find(type)).data(), nullptr);
    EXPECT_TRUE(bytesOf(*records.find(type)).empty());
}

// Whatever its name, and whether or not it is the first of it.
TEST_F(GenParamRecordsCopy, ABytesRecordWithoutItsBytesIsRefused) {
    for (const char* name : {"Type", "Unknown"}) {
        HostRecords host({bytes("Type", "ScrivlaneData"), bytes(name, "x")});
        host[1].value.bytes = nullptr;
        GenParamRecords records;
        try {
            records.take(host.data(), host.count(), names);
            FAIL() << name;
        } catch (const SVXGenParamException& e) {
            EXPECT_EQ(e.reason, SVXGenParamException::wrongKind) << name;
        }
    }
}

// Lists longer than any room for records are read to their end.
TEST_F(GenParamRecordsCopy, LongListsAreReadToTheirEnd) {
    std::vector<HostParam> params;
    for (int i = 0; i < 100; ++i) {
        params.push_back(real(std::string("p").append(std::to_string(i)), i));
    }
    params.push_back(real("Width", 5.0));
    const HostRecords host(params);
    GenParamRecords records;
    records.take(host.data(), host.count(), names);
    ASSERT_NE(records.find(width), nullptr);
    EXPECT_EQ(realOf(*records.find(width)), 5.0);
}

TEST(GenParamNameSet, GivesEachNameOneSlot) {
    GenParamNameSet names;
    const int row = names.add("nCodeWordRow");
    const int col = names.add("nCodeWordCol"); // the same first eight bytes
    EXPECT_EQ(names.add("nCodeWordRow"), row);
    EXPECT_NE(row, col);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.add(std::string(256, 'n')), -1);
    EXPECT_EQ(names.add(std::string("a\0b", 3)), -1);
    EXPECT_EQ(names.size(), 2u);
}

// Names sharing their first word share a probe sequence: each is still told apart, and one
// the set lacks ends its search.
TEST(GenParamNameSet, FindsEveryNameOfAFullSet) {
    GenParamNameSet names;
    std::vector<std::string> added;
    for (std::size_t i = 0; i < GenParamNameSet::capacity; ++i) {
        added.push_back("sharedHead" + std::to_string(i));
        EXPECT_EQ(names.add(added.back()), static_cast<int>(i));
    }
    EXPECT_EQ(names.add("oneMore"), -1);
    HostRecords host;
    for (const std::string& name : added) {
        host.add(real(name, 0.0));
    }
    host.add(real("sharedHead", 0.0));
    host.add(real("oneMore", 0.0));
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(names.slotOf(host.data()[i]), static_cast<int>(i)) << added[i];
    }
    EXPECT_EQ(names.slotOf(host.data()[added.size()]), -1);
    EXPECT_EQ(names.slotOf(host.data()[added.size() + 1]), -1);
}

} // namespace
} // namespace svx::test
