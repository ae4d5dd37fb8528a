// SPDX-License-Identifier: Apache-2.0
// The three key tables as a host meets them, through the dialect reader: each identifier's
// name in each dialect, whether it is required, and the kind and value of its default.
#include "params/EncoderGenParams.h"
#include "params/SVXGenParamException.h"
#include "tests/params/HostRecords.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace svx::test {
namespace {

// What a read of the default gives: a Real or an Integer, or nothing (Bytes, Int16 and Int32
// defaults, which no read returns: every read of such an identifier fails with reason 1).
enum class Default { Real, Integer, Unreadable };

struct KeyCase {
    const char* name;
    std::int32_t dialect;
    GenParamId id;
    const char* key;
    bool required;
    Default kind;
    double value; // of a Real or Integer default
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

// A list that reads in the dialect. It starts with a byte-string "Type", which the reader
// itself demands of a first "Type": a value of the key's name sent later never changes the
// dialect.
std::vector<HostParam> dialectList(std::int32_t dialect) {
    switch (dialect) {
    case 0:
        return {bytes("Type", "ScrivlaneData")};
    case 2:
        return {bytes("Type", "Other"), integer("nCodeWordCol", 12), integer("nCodeWordRow", 12)};
    default:
        return {bytes("Type", "Other")};
    }
}

// The read's value, or the reason it failed.
struct Read {
    std::optional<double> value;
    std::int32_t reason = 0;
    bool operator==(const Read&) const = default;
    friend void PrintTo(const Read& r, std::ostream* os) {
        if (r.value) {
            *os << "value " << *r.value;
        } else {
            *os << "reason " << r.reason;
        }
    }
};

Read read(const KeyCase& c, std::optional<HostParam> sent, bool asReal) {
    std::vector<HostParam> params = dialectList(c.dialect);
    if (sent) {
        params.push_back(*sent);
    }
    const HostRecords host(params);
    const EncoderGenParams reader(host.list());
    EXPECT_EQ(reader.getDialect(), c.dialect);
    try {
        return {asReal ? reader.getReal(c.id) : reader.getInteger(c.id)};
    } catch (const SVXGenParamException& e) {
        return {std::nullopt, e.reason};
    }
}

constexpr std::int32_t wrongKind = SVXGenParamException::wrongKind;
constexpr std::int32_t noSuchName = SVXGenParamException::noSuchName;

class KeyTables : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTables, ReadTheKeyByItsNameOrGiveItsDefault) {
    const KeyCase& c = GetParam();
    const HostParam sentReal = real(c.key, 7.5);
    const HostParam sentInteger = integer(c.key, 7);
    const Read refused{std::nullopt, wrongKind};
    const Read fallback{c.value};
    if (c.required) {
        // Only the name counts: a value of the kind read is returned, none is no such name.
        EXPECT_EQ(read(c, std::nullopt, true), (Read{std::nullopt, noSuchName}));
        EXPECT_EQ(read(c, std::nullopt, false), (Read{std::nullopt, noSuchName}));
        EXPECT_EQ(read(c, sentReal, true), Read{7.5});
        EXPECT_EQ(read(c, sentInteger, false), Read{7.0});
        return;
    }
    // Optional: a value of the default's kind is returned, anything else gives the default;
    // a read of another kind than the default's fails whatever the list holds.
    const bool real = c.kind == Default::Real;
    const bool integral = c.kind == Default::Integer;
    EXPECT_EQ(read(c, std::nullopt, true), real ? fallback : refused);
    EXPECT_EQ(read(c, sentReal, true), real ? Read{7.5} : refused);
    EXPECT_EQ(read(c, sentInteger, true), real ? fallback : refused);
    EXPECT_EQ(read(c, std::nullopt, false), integral ? fallback : refused);
    EXPECT_EQ(read(c, sentInteger, false), integral ? Read{7.0} : refused);
    EXPECT_EQ(read(c, sentReal, false), integral ? fallback : refused);
}

TEST(KeyTableSizes, HoldElevenIdentifiersEach) {
    const EncoderGenParams reader(GenParamList(nullptr, 0));
    for (std::int32_t dialect = 0; dialect < 3; ++dialect) {
        EXPECT_EQ(EncoderGenParams::keyTable(dialect).size(), 11u) << "dialect " << dialect;
    }
}

using Id = GenParamId;
constexpr bool req = true, opt = false;
constexpr Default R = Default::Real, I = Default::Integer, U = Default::Unreadable;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, KeyTables, ::testing::Values(
    KeyCase{"d0Symbology",    0, Id::Symbology,            "Symbology",            opt, U, 0},
    KeyCase{"d0Type",         0, Id::Type,                 "Type",                 opt, U, 0},
    KeyCase{"d0Version",      0, Id::Version,              "Version",              opt, I, 1},
    KeyCase{"d0Width",        0, Id::Width,                "Width",                req, U, 0},
    KeyCase{"d0Height",       0, Id::Height,               "Height",               req, U, 0},
    KeyCase{"d0Resolution",   0, Id::Resolution,           "Resolution",           req, U, 0},
    KeyCase{"d0RowCount",     0, Id::RowCount,             "nCodeWordRow",         opt, I, 0},
    KeyCase{"d0ColumnCount",  0, Id::ColumnCount,          "nCodeWordCol",         opt, I, 0},
    KeyCase{"d0ModuleWidth",  0, Id::ModuleWidth,          "XSymWidth",            req, U, 0},
    KeyCase{"d0ModuleHeight", 0, Id::ModuleHeight,         "XSymHeight",           req, U, 0},
    KeyCase{"d0Ecc",          0, Id::ErrorCorrectionLevel, "ECC",                  req, U, 0},
    KeyCase{"d1Symbology",    1, Id::Symbology,            "Symbology",            opt, U, 0},
    KeyCase{"d1Type",         1, Id::Type,                 "type",                 opt, U, 0},
    KeyCase{"d1Version",      1, Id::Version,              "Version",              opt, I, 1},
    KeyCase{"d1Width",        1, Id::Width,                "Width",                req, U, 0},
    KeyCase{"d1Height",       1, Id::Height,               "Height",               req, U, 0},
    KeyCase{"d1Resolution",   1, Id::Resolution,           "Resolution",           req, U, 0},
    KeyCase{"d1RowCount",     1, Id::RowCount,             "dataRowCount",         opt, U, 0},
    KeyCase{"d1ColumnCount",  1, Id::ColumnCount,          "dataColumnCount",      opt, U, 0},
    KeyCase{"d1ModuleWidth",  1, Id::ModuleWidth,          "moduleWidth",          req, U, 0},
    KeyCase{"d1ModuleHeight", 1, Id::ModuleHeight,         "moduleHeight",         req, U, 0},
    KeyCase{"d1Ecc",          1, Id::ErrorCorrectionLevel, "errorCorrectionLevel", opt, U, 0},
    KeyCase{"d2Symbology",    2, Id::Symbology,            "Symbology",            opt, U, 0},
    KeyCase{"d2Type",         2, Id::Type,                 "Type",                 opt, U, 0},
    KeyCase{"d2Version",      2, Id::Version,              "Version",              opt, I, 1},
    KeyCase{"d2Width",        2, Id::Width,                "Width",                req, U, 0},
    KeyCase{"d2Height",       2, Id::Height,               "Height",               req, U, 0},
    KeyCase{"d2Resolution",   2, Id::Resolution,           "Resolution",           opt, R, 300},
    KeyCase{"d2RowCount",     2, Id::RowCount,             "nCodeWordRow",         opt, U, 0},
    KeyCase{"d2ColumnCount",  2, Id::ColumnCount,          "nCodeWordCol",         opt, U, 0},
    KeyCase{"d2ModuleWidth",  2, Id::ModuleWidth,          "XSymWidth",            req, U, 0},
    KeyCase{"d2ModuleHeight", 2, Id::ModuleHeight,         "XSymHeight",           req, U, 0},
    KeyCase{"d2Ecc",          2, Id::ErrorCorrectionLevel, "ECC",                  req, U, 0}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
