// The three key tables, row by row: key name, default kind and value, and presence.
#include "params/EncoderGenParams.h"
#include "tests/params/HostRecords.h"
#include "tests/support/CaseName.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace svx::test {
namespace {

struct KeyRow {
    const char* name;
    std::int32_t dialect;
    GenParamId id;
    const char* key;
    GenParamType kind;
    double number;    // the default of the numeric kinds
    const char* text; // the default of Bytes
    std::int32_t hasDefault;
    friend void PrintTo(const KeyRow& c, std::ostream* os) { *os << c.name; }
};

// The numeric value of a default, whatever its numeric kind (Int16 and Int32 have no reader).
double numberOf(const GenParam& p) {
    const GenParamRecord& r = p.getRecord();
    switch (static_cast<GenParamType>(p.getType())) {
    case GenParamType::Int16: {
        std::int16_t v = 0;
        std::memcpy(&v, &r.value, sizeof v);
        return v;
    }
    case GenParamType::Int32:
    case GenParamType::Integer: {
        std::int32_t v = 0;
        std::memcpy(&v, &r.value, sizeof v);
        return v;
    }
    case GenParamType::Real:
        return p.getReal();
    default:
        return -1.0;
    }
}

class KeyTables : public ::testing::TestWithParam<KeyRow> {
protected:
    static void SetUpTestSuite() { EncoderGenParams reader(GenParamList(nullptr, 0)); }
};

TEST_P(KeyTables, HoldTheRowForEveryIdentifier) {
    const KeyRow& c = GetParam();
    const KeyTable& table = EncoderGenParams::keyTable(c.dialect);
    const auto found = table.find(c.id);
    ASSERT_NE(found, table.end());
    const GenParam& p = found->second.defaultParam;
    EXPECT_EQ(p.getName(), c.key);
    EXPECT_EQ(p.getType(), toCode(c.kind));
    if (c.kind == GenParamType::Bytes) {
        const std::vector<std::uint8_t> b = p.getBytes();
        EXPECT_EQ(std::string(b.begin(), b.end()), c.text);
    } else {
        EXPECT_EQ(numberOf(p), c.number);
    }
    EXPECT_EQ(found->second.hasDefault, c.hasDefault);
}

TEST(KeyTableSizes, HoldElevenIdentifiersEach) {
    const EncoderGenParams reader(GenParamList(nullptr, 0));
    for (std::int32_t dialect = 0; dialect < 3; ++dialect) {
        EXPECT_EQ(EncoderGenParams::keyTable(dialect).size(), 11u) << "dialect " << dialect;
    }
}

using Id = GenParamId;
using T = GenParamType;
constexpr std::int32_t req = KeyTableEntry::required, opt = KeyTableEntry::optional;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, KeyTables, ::testing::Values(
    KeyRow{"d0Symbology",   0, Id::Symbology,            "Symbology",            T::Bytes,   0,     "",  opt},
    KeyRow{"d0Type",        0, Id::Type,                 "Type",                 T::Bytes,   0,     "",  opt},
    KeyRow{"d0Version",     0, Id::Version,              "Version",              T::Integer, 1,     "",  opt},
    KeyRow{"d0Width",       0, Id::Width,                "Width",                T::Real,    0.0,   "",  req},
    KeyRow{"d0Height",      0, Id::Height,               "Height",               T::Real,    0.0,   "",  req},
    KeyRow{"d0Resolution",  0, Id::Resolution,           "Resolution",           T::Real,    0.0,   "",  req},
    KeyRow{"d0RowCount",    0, Id::RowCount,             "nCodeWordRow",         T::Integer, 0,     "",  opt},
    KeyRow{"d0ColumnCount", 0, Id::ColumnCount,          "nCodeWordCol",         T::Integer, 0,     "",  opt},
    KeyRow{"d0ModuleWidth", 0, Id::ModuleWidth,          "XSymWidth",            T::Integer, 4,     "",  req},
    KeyRow{"d0ModuleHeight",0, Id::ModuleHeight,         "XSymHeight",           T::Integer, 8,     "",  req},
    KeyRow{"d0Ecc",         0, Id::ErrorCorrectionLevel, "ECC",                  T::Integer, 0,     "",  req},
    KeyRow{"d1Symbology",   1, Id::Symbology,            "Symbology",            T::Bytes,   0,     "",  opt},
    KeyRow{"d1Type",        1, Id::Type,                 "type",                 T::Bytes,   0,     "",  opt},
    KeyRow{"d1Version",     1, Id::Version,              "Version",              T::Integer, 1,     "",  opt},
    KeyRow{"d1Width",       1, Id::Width,                "Width",                T::Real,    0.0,   "",  req},
    KeyRow{"d1Height",      1, Id::Height,               "Height",               T::Real,    0.0,   "",  req},
    KeyRow{"d1Resolution",  1, Id::Resolution,           "Resolution",           T::Real,    0.0,   "",  req},
    KeyRow{"d1RowCount",    1, Id::RowCount,             "dataRowCount",         T::Bytes,   0,     "0", opt},
    KeyRow{"d1ColumnCount", 1, Id::ColumnCount,          "dataColumnCount",      T::Bytes,   0,     "0", opt},
    KeyRow{"d1ModuleWidth", 1, Id::ModuleWidth,          "moduleWidth",          T::Real,    4.0,   "",  req},
    KeyRow{"d1ModuleHeight",1, Id::ModuleHeight,         "moduleHeight",         T::Real,    8.0,   "",  req},
    KeyRow{"d1Ecc",         1, Id::ErrorCorrectionLevel, "errorCorrectionLevel", T::Bytes,   0,     "0", opt},
    KeyRow{"d2Symbology",   2, Id::Symbology,            "Symbology",            T::Bytes,   0,     "",  opt},
    KeyRow{"d2Type",        2, Id::Type,                 "Type",                 T::Bytes,   0,     "",  opt},
    KeyRow{"d2Version",     2, Id::Version,              "Version",              T::Integer, 1,     "",  opt},
    KeyRow{"d2Width",       2, Id::Width,                "Width",                T::Int32,   0,     "",  req},
    KeyRow{"d2Height",      2, Id::Height,               "Height",               T::Int32,   0,     "",  req},
    KeyRow{"d2Resolution",  2, Id::Resolution,           "Resolution",           T::Real,    300.0, "",  opt},
    KeyRow{"d2RowCount",    2, Id::RowCount,             "nCodeWordRow",         T::Int16,   0,     "",  opt},
    KeyRow{"d2ColumnCount", 2, Id::ColumnCount,          "nCodeWordCol",         T::Int16,   0,     "",  opt},
    KeyRow{"d2ModuleWidth", 2, Id::ModuleWidth,          "XSymWidth",            T::Int16,   4,     "",  req},
    KeyRow{"d2ModuleHeight",2, Id::ModuleHeight,         "XSymHeight",           T::Int16,   8,     "",  req},
    KeyRow{"d2Ecc",         2, Id::ErrorCorrectionLevel, "ECC",                  T::Int16,   0,     "",  req}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
