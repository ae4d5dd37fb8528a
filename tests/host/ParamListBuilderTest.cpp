// SPDX-License-Identifier: Apache-2.0
// Parameter records as the builder lays them out for the boundary.
#include "host/ParamListBuilder.h"

#include "host/HostError.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace svx::test {
namespace {

using host::HostError;
using host::ParamListBuilder;

// Builds parameter lists and reads back the raw records, since it is their exact contents that
// cross the boundary. The add calls return the builder and so can be chained, and each appends one
// record in call order. The tests cover which value field each kind fills, the limits on names,
// and that byte values stay readable while the list grows or moves.
TEST(ParamListBuilder, EveryKindLandsInItsValueField) {
    ParamListBuilder params;
    params.addReal("Resolution", 300.0)
        .addInteger("XSymWidth", 4)
        .addInt32("Width", -3)
        .addInt16("nCodeWordCol", 7)
        .addText("Type", "ScrivlaneData")
        .addUntyped("Odd", 99);
    const std::vector<SVXGenParamRecord>& records = params.records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_STREQ(records[0].name, "Resolution");
    EXPECT_EQ(records[0].type, SVX_PARAM_REAL);
    EXPECT_EQ(records[0].value.real, 300.0);
    EXPECT_EQ(records[1].type, SVX_PARAM_INTEGER);
    // An integer shares the int32 value field with the 32-bit kind; only the type tag tells the
    // two apart.
    EXPECT_EQ(records[1].value.int32, 4);
    EXPECT_EQ(records[2].type, SVX_PARAM_INT32);
    EXPECT_EQ(records[2].value.int32, -3);
    EXPECT_EQ(records[3].type, SVX_PARAM_INT16);
    EXPECT_EQ(records[3].value.int16, 7);
    EXPECT_EQ(records[4].type, SVX_PARAM_BYTES);
    // Byte values are read by their length and not up to a terminator, unlike the name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[4].value.bytes), records[4].length),
              "ScrivlaneData");
    // The number given to addUntyped becomes the type tag unchanged.
    EXPECT_EQ(records[5].type, 99);
}

TEST(ParamListBuilder, NameFieldIsZeroFilledBeyondTheName) {
    ParamListBuilder params;
    params.addReal("Width", 1.0);
    const SVXGenParamRecord& record = params.records()[0];
    // Starts at 5, the length of "Width", and runs to the end of the array, so stale bytes after
    // the terminator would show up too.
    for (std::size_t i = 5; i < sizeof record.name; ++i) {
        ASSERT_EQ(record.name[i], '\0') << i;
    }
    EXPECT_EQ(record.reserved0, 0);
    EXPECT_EQ(record.reserved1, 0);
    EXPECT_EQ(record.length, 0u);
}

TEST(ParamListBuilder, NamesUpTo255CharactersAreAccepted) {
    ParamListBuilder params;
    params.addReal(std::string(255, 'n'), 1.0);
    EXPECT_EQ(std::strlen(params.records()[0].name), 255u);
    EXPECT_THROW(params.addReal(std::string(256, 'n'), 1.0), HostError);
    // A zero inside the name would cut it to "Wid" for a reader of C strings, so it is refused
    // although it is short enough.
    EXPECT_THROW(params.addReal(std::string("Wid\0th", 6), 1.0), HostError);
    // The two refused names added no record.
    EXPECT_EQ(params.size(), 1u);
}

TEST(ParamListBuilder, BytesAreCopiedAndSurviveGrowthAndMoves) {
    std::vector<std::uint8_t> source{0x00, 0xFF, 0x30};
    ParamListBuilder params;
    params.addBytes("First", source);
    // Changed after the first add: the record must still read 0x00, which it would not if it
    // pointed into this vector.
    source[0] = 0x55;
    // Enough adds to make growing storage reallocate; the first record's pointer has to stay valid
    // through that and through the move below.
    for (int i = 0; i < 100; ++i) {
        params.addBytes("More", source);
    }
    const ParamListBuilder moved = std::move(params);
    const SVXGenParamRecord& first = moved.records()[0];
    ASSERT_EQ(first.length, 3u);
    EXPECT_EQ(first.value.bytes[0], 0x00);
    EXPECT_EQ(first.value.bytes[1], 0xFF);
    EXPECT_EQ(first.value.bytes[2], 0x30);
}

TEST(ParamListBuilder, EmptyBytesHaveAnAddressAndNoLength) {
    ParamListBuilder params;
    params.addText("Type", "");
    EXPECT_NE(params.records()[0].value.bytes, nullptr);
    EXPECT_EQ(params.records()[0].length, 0u);
}

} // namespace
} // namespace svx::test
