// SPDX-License-Identifier: Apache-2.0
// GenParam: copying a host record, names cut to the field, reads only as the kind stored.
#include "params/GenParam.h"

#include "params/SVXGenParamException.h"
#include "tests/params/HostRecords.h"
#include "tests/support/CaseName.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace svx::test {
namespace {

using namespace std::string_literals;

// Copies by iterator, so zeros inside a std::string are kept: "a\0b\0"s gives four bytes. A plain
// literal argument would already end at its first zero.
std::vector<std::uint8_t> toBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Runs the call and turns its SVXGenParamException into the reason code, so that a test can
// compare it. 0 means nothing was thrown. An exception of another type is not caught here and
// fails the test.
template <typename Read>
std::int32_t reasonOf(Read read) {
    try {
        read();
    } catch (const SVXGenParamException& e) {
        return e.reason;
    }
    return 0;
}

// The name field holds the name and nothing but zeros after it.
::testing::AssertionResult nameFieldIs(const GenParam& p, const std::string& name) {
    const GenParamRecord& r = p.getRecord();
    // Compares name.size() bytes with no bound of its own, so the expected name must not be longer
    // than the field.
    if (std::memcmp(r.name, name.data(), name.size()) != 0) {
        return ::testing::AssertionFailure() << "name field does not start with the name";
    }
    // Starts right after the name, so for a 255-byte name it checks just the last byte, the
    // terminating zero.
    for (std::size_t i = name.size(); i < genParamNameSize; ++i) {
        if (r.name[i] != 0) {
            return ::testing::AssertionFailure() << "byte " << i << " of the name field is not 0";
        }
    }
    return ::testing::AssertionSuccess();
}

// One record and what each of the three reads should make of it. An empty optional expects the
// read to be refused; for a code such as 42 all three are empty.
struct ReadCase {
    const char* name;
    HostParam param;
    std::optional<std::int32_t> integer; // empty: getInteger throws reason 1
    std::optional<double> real;
    std::optional<std::string> bytes;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class GenParamReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GenParamReads, GiveTheValueOnlyAsTheKindStored) {
    const ReadCase& c = GetParam();
    HostRecords host;
    const GenParam p(host.add(c.param));
    // The raw code comes back even when it is unknown: construction accepts 42 and 0, and only the
    // reads refuse them.
    EXPECT_EQ(p.getType(), c.param.type);
    if (c.integer) {
        EXPECT_EQ(p.getInteger(), *c.integer);
        // The fallback 4 differs from the stored -5, so a fallback returned by mistake would show.
        // The same holds for 4.5 against 2.5 below.
        EXPECT_EQ(p.getIntegerOr(4), *c.integer);
    } else {
        EXPECT_EQ(reasonOf([&] { p.getInteger(); }), SVXGenParamException::wrongKind);
        EXPECT_EQ(p.getIntegerOr(4), 4);
    }
    if (c.real) {
        EXPECT_EQ(p.getReal(), *c.real);
        EXPECT_EQ(p.getRealOr(4.5), *c.real);
    } else {
        EXPECT_EQ(reasonOf([&] { p.getReal(); }), SVXGenParamException::wrongKind);
        EXPECT_EQ(p.getRealOr(4.5), 4.5);
    }
    // An optional holding "" still counts as set: the emptyBytes case expects an empty vector, not
    // an exception.
    if (c.bytes) {
        EXPECT_EQ(p.getBytes(), toBytes(*c.bytes));
    } else {
        EXPECT_EQ(reasonOf([&] { p.getBytes(); }), SVXGenParamException::wrongKind);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Records, GenParamReads, ::testing::Values(
    ReadCase{"integer", integer("Version", -5), -5, {}, {}},
    ReadCase{"int32IsNotReadAsInteger", int32("Width", 5), {}, {}, {}},
    ReadCase{"int16IsNotReadAsInteger", int16("XSymWidth", 5), {}, {}, {}},
    ReadCase{"real", real("Resolution", 2.5), {}, 2.5, {}},
    ReadCase{"bytes", bytes("Type", "abc"), {}, {}, "abc"},
    ReadCase{"bytesWithZeros", bytes("Type", "a\0b\0"s), {}, {}, "a\0b\0"s},
    ReadCase{"emptyBytes", bytes("Type", ""), {}, {}, ""},
    ReadCase{"unknownCode42", HostParam{"Width", 42, 7.0}, {}, {}, {}},
    ReadCase{"codeZero", HostParam{"Width", 0, 7.0}, {}, {}, {}}),
    CaseName{});
// clang-format on

struct NameCase {
    const char* name;
    // At most 256 bytes, because the test copies it into the record without a check.
    std::string field; // the first bytes of the 256-byte name field; the rest stays zero
    std::string expected;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class GenParamRecordNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(GenParamRecordNames, EndAtTheFirstZeroAndNeverPassTheField) {
    const NameCase& c = GetParam();
    GenParamRecord r{};
    // No terminator is written. The zeroed record supplies one unless the field text fills all 256
    // bytes; then the name must come out as 255 bytes, the last one given up for the zero.
    std::memcpy(r.name, c.field.data(), c.field.size());
    r.type = toCode(GenParamType::Integer); // non-zero bytes right after the field
    r.value.int32 = 3;
    const GenParam p(r);
    EXPECT_EQ(p.getName(), c.expected);
    // Checks the stored field as well as the returned name: for "Width", zero, junk, the 251 bytes
    // after the name must all be 0, so the junk was not carried over.
    EXPECT_TRUE(nameFieldIs(p, c.expected));
    EXPECT_EQ(p.getInteger(), 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, GenParamRecordNames, ::testing::Values(
    NameCase{"plain", "Width", "Width"},
    NameCase{"junkAfterTheZero", "Width\0\x7f junk \xff"s, "Width"},
    NameCase{"empty", "", ""},
    NameCase{"zeroFirstThenJunk", "\0Width"s, ""},
    NameCase{"longest255", std::string(255, 'n'), std::string(255, 'n')},
    NameCase{"noZeroInTheField", std::string(256, 'n'), std::string(255, 'n')},
    NameCase{"highBytesKept", "\xe9t\xe9", "\xe9t\xe9"}),
    CaseName{});
// clang-format on

struct MadeCase {
    const char* name;
    GenParam param;
    GenParamType type;
    friend void PrintTo(const MadeCase& c, std::ostream* os) { *os << c.name; }
};

class GenParamFromValues : public ::testing::TestWithParam<MadeCase> {};

TEST_P(GenParamFromValues, SetTheTypeCodeAndAZeroFilledNameField) {
    const MadeCase& c = GetParam();
    EXPECT_EQ(c.param.getType(), toCode(c.type));
    EXPECT_EQ(c.param.getName(), "Key");
    EXPECT_TRUE(nameFieldIs(c.param, "Key"));
}

// An array instead of a string literal, which would add its terminating zero as a second byte.
const std::uint8_t zeroDigit[] = {'0'};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, GenParamFromValues, ::testing::Values(
    MadeCase{"int16", GenParam("Key", std::int16_t{4}), GenParamType::Int16},
    MadeCase{"int32", GenParam("Key", 4, GenParamType::Int32), GenParamType::Int32},
    MadeCase{"integer", GenParam("Key", 4), GenParamType::Integer},
    MadeCase{"real", GenParam("Key", 4.0), GenParamType::Real},
    MadeCase{"bytes", GenParam("Key", zeroDigit), GenParamType::Bytes}),
    CaseName{});
// clang-format on

TEST(GenParam, StoresEachKindWhereTheRecordLayoutSays) {
    std::int16_t i16 = 0;
    // Copied straight from the value area because getInteger refuses an Int16. The temporary
    // parameter lives until the end of the full expression, so its address is valid during the
    // copy.
    std::memcpy(&i16, &GenParam("K", std::int16_t{-2}).getRecord().value, 2);
    EXPECT_EQ(i16, -2);
    std::int32_t i32 = 0;
    // 70000 does not fit in 16 bits: a store cut to that width would read back as 4464.
    std::memcpy(&i32, &GenParam("K", 70000, GenParamType::Int32).getRecord().value, 4);
    EXPECT_EQ(i32, 70000);
    EXPECT_EQ(GenParam("K", -7).getInteger(), -7);
    EXPECT_EQ(GenParam("K", 0.25).getReal(), 0.25);
    EXPECT_EQ(GenParam("K", zeroDigit).getBytes(), toBytes("0"));
}

TEST(GenParam, IntegerConstructorAcceptsOnlyTheTwoIntegerCodes) {
    EXPECT_EQ(reasonOf([] { GenParam("K", 1, GenParamType::Bytes); }),
              SVXGenParamException::wrongKind);
    EXPECT_EQ(reasonOf([] { GenParam("K", 1, GenParamType::Real); }),
              SVXGenParamException::wrongKind);
}

TEST(GenParam, NameLongerThan255IsCut) {
    // The limit also holds for a name passed to a value constructor: of 300 bytes 255 remain,
    // followed by the zero.
    const GenParam p(std::string(300, 'k'), 1);
    EXPECT_EQ(p.getName(), std::string(255, 'k'));
    EXPECT_TRUE(nameFieldIs(p, std::string(255, 'k')));
}

TEST(GenParam, OtherKindsKeepTheValueAreaAndLengthAsSent) {
    GenParamRecord r{};
    std::memcpy(r.name, "Version", 7);
    r.type = toCode(GenParamType::Integer);
    // The integer in the processor's byte order, as a host writes it, then bytes the integer
    // does not cover.
    const std::int32_t five = 5;
    std::memcpy(r.value.raw, &five, sizeof five);
    std::memcpy(r.value.raw + sizeof five, "\xaa\xbb\xcc\xdd", 4);
    r.length = 99;
    r.reserved0 = 0x11;
    r.reserved1 = 0x22;
    const GenParam p(r);
    EXPECT_EQ(std::memcmp(p.getRecord().value.raw, r.value.raw, 8), 0);
    EXPECT_EQ(p.getRecord().length, 99u);
    EXPECT_EQ(p.getRecord().reserved0, 0x11);
    EXPECT_EQ(p.getRecord().reserved1, 0x22);
    EXPECT_EQ(p.getInteger(), 5);
}

// A host's byte string in a buffer of its own, which the test changes and frees afterwards.
class GenParamBytes : public ::testing::Test {
protected:
    // The record borrows the vector's buffer. It must be turned into a GenParam before the vector
    // changes or goes away.
    GenParamRecord recordOver(const std::vector<std::uint8_t>& bytes) {
        GenParamRecord r{};
        std::memcpy(r.name, "Type", 4);
        r.type = toCode(GenParamType::Bytes);
        r.value.bytes = bytes.data();
        r.length = static_cast<std::uint32_t>(bytes.size());
        return r;
    }
    // The address in the record. Comparing it with bytesView() shows whether the record points at
    // the parameter's own storage.
    static const std::uint8_t* storedAddress(const GenParam& p) {
        return p.getRecord().value.bytes;
    }

    std::vector<std::uint8_t> host = toBytes("ScrivlaneData");
};

TEST_F(GenParamBytes, AreCopiedSoTheHostsBytesDoNotMatterAfterwards) {
    const GenParam p(recordOver(host));
    EXPECT_NE(storedAddress(p), host.data());
    EXPECT_EQ(storedAddress(p), p.bytesView().data());
    EXPECT_EQ(p.getRecord().length, 13u);
    // Overwritten in place first, so that a shared buffer would show up as 'x' bytes even if freed
    // memory still held the old text.
    host.assign(host.size(), 'x');
    host.clear();
    host.shrink_to_fit(); // freed: a parameter still pointing there would read freed memory
    EXPECT_EQ(p.getBytes(), toBytes("ScrivlaneData"));
}

TEST_F(GenParamBytes, CopiesAndMovesPointAtTheirOwnBytes) {
    // Held by pointer so that it can be destroyed midway, while its copies are still in use.
    auto original = std::make_unique<GenParam>(recordOver(host));
    GenParam copy(*original);
    EXPECT_NE(storedAddress(copy), storedAddress(*original));
    EXPECT_EQ(storedAddress(copy), copy.bytesView().data());
    // Begins as an Integer with another name, so the assignment has to switch the kind and take on
    // a byte string it did not have.
    GenParam assigned("Other", 1);
    assigned = *original;
    EXPECT_EQ(storedAddress(assigned), assigned.bytesView().data());
    original.reset();
    EXPECT_EQ(copy.getBytes(), toBytes("ScrivlaneData"));
    EXPECT_EQ(assigned.getBytes(), toBytes("ScrivlaneData"));

    // Reading copy after this move is deliberate: its record must be reset too, or it would keep
    // an address and length for bytes it no longer owns.
    GenParam moved(std::move(copy));
    EXPECT_EQ(storedAddress(moved), moved.bytesView().data());
    EXPECT_EQ(moved.getBytes(), toBytes("ScrivlaneData"));
    EXPECT_EQ(storedAddress(copy), nullptr); // a moved-from parameter holds no bytes
    EXPECT_EQ(copy.getRecord().length, 0u);
}

TEST_F(GenParamBytes, ZeroLengthGivesAnEmptyStringAndNoAddress) {
    GenParamRecord r = recordOver(host);
    r.length = 0; // the address is not read when there are no bytes
    // Not null, yet no readable memory: a constructor that followed it would fail, and one that
    // merely kept it would not give the nullptr expected below.
    r.value.bytes = reinterpret_cast<const std::uint8_t*>(std::uintptr_t{1});
    const GenParam p(r);
    EXPECT_EQ(storedAddress(p), nullptr);
    EXPECT_EQ(p.getRecord().length, 0u);
    EXPECT_TRUE(p.getBytes().empty());
}

TEST_F(GenParamBytes, LengthWithoutAnAddressIsRejectedAsTheWrongKind) {
    GenParamRecord r = recordOver(host);
    // The length stays 13, so the record promises bytes it does not have. The constructor itself
    // must throw, before any read.
    r.value.bytes = nullptr;
    EXPECT_EQ(reasonOf([&] { GenParam p(r); }), SVXGenParamException::wrongKind);
}

TEST_F(GenParamBytes, SetBytesReplacesTheStringEvenFromItsOwnView) {
    GenParam p("Type", 1);
    p.setBytes(host);
    EXPECT_EQ(p.getType(), toCode(GenParamType::Bytes));
    // The source lies inside the string being replaced, so it must be copied before the old
    // storage is released or overwritten. Skipping 9 of the 13 bytes of "ScrivlaneData" leaves
    // "Data".
    p.setBytes(p.bytesView().subspan(9));
    EXPECT_EQ(p.getBytes(), toBytes("Data"));
    EXPECT_EQ(storedAddress(p), p.bytesView().data());
    // An empty view clears the address as well, the same state as a record of length zero gives.
    p.setBytes({});
    EXPECT_EQ(storedAddress(p), nullptr);
    EXPECT_TRUE(p.getBytes().empty());
}

} // namespace
} // namespace svx::test
