// Finding a host's records by name in the copy, around the sixteen bytes compared as words.
#include "params/GenParamRecords.h"

#include "params/GenParamValue.h"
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

// The record sits among others whose names share the key's first bytes, and the list is read
// both from the host's array and from a list of parameters.
TEST_P(GenParamRecordsNames, MatchOnlyTheWholeName) {
    const NameCase& c = GetParam();
    HostRecords host({real("Widths", 1.0), real("abcdefghijklmnoq", 2.0)});
    GenParamRecord& record = host.add(real("", 7.0));
    std::memcpy(record.name, c.field.data(), c.field.size());
    const GenParamKey key(c.key);

    const GenParamRecords fromRecords(host.data(), host.count());
    const GenParamRecords fromList(host.list());
    for (const GenParamRecords* records : {&fromRecords, &fromList}) {
        const GenParamRecord* found = records->find(key);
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

// A list longer than the room kept inline is copied whole, and read the same way.
TEST(GenParamRecords, LongListsAreSearchedToTheirEnd) {
    std::vector<HostParam> params;
    for (std::size_t i = 0; i < GenParamRecords::inlineCapacity + 5; ++i) {
        params.push_back(real("p" + std::to_string(i), static_cast<double>(i)));
    }
    const HostRecords host(params);
    const GenParamRecords records(host.data(), host.count());
    const std::string last = "p" + std::to_string(GenParamRecords::inlineCapacity + 4);
    const GenParamRecord* found = records.find(GenParamKey(last));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(realOf(*found), static_cast<double>(GenParamRecords::inlineCapacity + 4));
    EXPECT_EQ(records.find(GenParamKey("p")), nullptr);
}

} // namespace
} // namespace svx::test
