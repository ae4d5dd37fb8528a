// SPDX-License-Identifier: Apache-2.0
// Decoding of parameter records from fuzzer bytes, and the seed writer that mirrors it.
#include "fuzz/FuzzRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace svx::fuzz {
namespace {

// The names of all three dialects, and a few that differ from them by case or one character.
constexpr std::array<std::string_view, 22> names{"Type",
                                                 "type",
                                                 "Symbology",
                                                 "Version",
                                                 "Width",
                                                 "Height",
                                                 "Resolution",
                                                 "nCodeWordRow",
                                                 "nCodeWordCol",
                                                 "XSymWidth",
                                                 "XSymHeight",
                                                 "ECC",
                                                 "moduleWidth",
                                                 "moduleHeight",
                                                 "dataRowCount",
                                                 "dataColumnCount",
                                                 "errorCorrectionLevel",
                                                 "width",
                                                 "Width ",
                                                 "XSymWidt",
                                                 "",
                                                 "resolution"};

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// Pixel and module counts near the points where the image size or a product overflows.
constexpr std::array<std::int32_t, 29> interestingIntegers{
    0,  1,   2,   3,   4,   5,    8,     10,    -1,    -2,    300,   600,    1000,     16,      32,
    64, 100, 144, 255, 256, 4096, 65535, 65536, 14709, 46341, 32767, -32768, int32Min, int32Max};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::array<double, 37> interestingReals{0.0,
                                                  1.0,
                                                  0.999,
                                                  2.0,
                                                  3.0,
                                                  0.5,
                                                  300.0,
                                                  600.0,
                                                  72.0,
                                                  0.01,
                                                  0.001,
                                                  0.1,
                                                  0.25,
                                                  1.5,
                                                  -1.0,
                                                  -0.0,
                                                  10.0,
                                                  100.0,
                                                  1000.0,
                                                  1e6,
                                                  1e9,
                                                  2147483647.0,
                                                  2147483648.0,
                                                  1e300,
                                                  -1e300,
                                                  inf,
                                                  -inf,
                                                  4.0,
                                                  8.0,
                                                  1.0 / 300.0,
                                                  0.4999999,
                                                  2147483647.5,
                                                  -0.5,
                                                  1e-300,
                                                  std::numeric_limits<double>::denorm_min(),
                                                  std::numeric_limits<double>::max(),
                                                  std::numeric_limits<double>::quiet_NaN()};

// The near misses vary one thing at a time: letter case, a dropped or added character, a leading
// space, a trailing zero. The third entry gives its length, 14, explicitly because a view made
// from the bare literal would stop at the zero byte and equal the first entry.
constexpr std::array<std::string_view, 9> interestingStrings{
    "ScrivlaneData",
    "scrivlanedata",
    std::string_view("ScrivlaneData\0", 14),
    "ScrivlaneDat",
    "",
    "0",
    "1",
    "ScrivlaneDataX",
    " ScrivlaneData"};

// Kinds picked by the low three bits of the kind selector; 0 stands for a raw type code.
constexpr std::array<std::int32_t, 8> kinds{7, 9, 11, 3, 2, 11, 9, 0};

// Value selectors from here up (224-255, one in eight) mean that raw bytes follow; lower ones
// index a list modulo its size. The seed writer emits this byte before each value, so seeds carry
// exact values without depending on the lists' order.
constexpr std::uint8_t rawSelector = 0xE0;
// This and the next three constants are bits of the kind selector. They must stay clear of each
// other and of the low three bits, which index kinds: 0x0A, for example, is kinds[2], so 11, with
// garbage after the name.
constexpr std::uint8_t garbageAfterName = 0x08;
constexpr std::uint8_t garbageInPadding = 0x10;
constexpr std::uint8_t nullEmptyBytes = 0x20;
constexpr std::uint8_t nullWithLength = 0xC0; // both bits, so that it stays rare

// Selector 40 gives 40 % 37 = 3, so 2.0. In the raw form eight bytes are taken as the double's bit
// pattern, so NaNs, infinities and denormals can all turn up.
double pickReal(FuzzInput& in) {
    const std::uint8_t selector = in.byte();
    if (selector < rawSelector) {
        return interestingReals[selector % interestingReals.size()];
    }
    return in.raw<double>();
}

// Works like pickReal, with four raw bytes: selector 30 gives 30 % 29 = 1, the second entry. An
// input that ends inside the raw bytes still yields a number, its missing bytes read as zero.
std::int32_t pickInteger(FuzzInput& in) {
    const std::uint8_t selector = in.byte();
    if (selector < rawSelector) {
        return interestingIntegers[selector % interestingIntegers.size()];
    }
    return in.raw<std::int32_t>();
}

// The selector has three bands: below 0xC0 a listed name (26 % 22 = 4, "Width"), below 0xF0 a
// length byte and that many raw characters, and from 0xF0 a field with no terminator. Raw
// characters may include zeros, in which case recordName sees only the part before the first.
void decodeName(FuzzInput& in, SVXGenParamRecord& record, bool garbage) {
    const std::uint8_t selector = in.byte();
    std::memset(record.name, garbage ? 0xEE : 0, sizeof record.name);
    std::string_view text;
    std::span<const std::uint8_t> taken;
    if (selector < 0xC0) {
        text = names[selector % names.size()];
    } else if (selector < 0xF0) {
        taken = in.take(in.byte());
        text = {reinterpret_cast<const char*>(taken.data()), taken.size()};
    } else {
        // A full field without a zero byte: the plug-in must stop at its end.
        taken = in.take(sizeof record.name);
        // When fewer bytes are left than the field holds, the tail keeps this fill, so the field
        // has no zero byte even on exhausted input.
        std::memset(record.name, 'N', sizeof record.name);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            record.name[i] = taken[i] == 0 ? 'x' : static_cast<char>(taken[i]);
        }
        // Leaving here matters: text is still empty, so the code below would put a zero at index 0
        // and turn the full field into an empty name.
        return;
    }
    std::copy(text.begin(), text.end(), record.name);
    // A length byte caps text at 255 characters, so the terminator lands at index 255 at the
    // latest.
    record.name[text.size()] = '\0';
}

// Fills in the length and address of a byte-string record. The bytes live in a block owned by
// out.strings, so the record is valid only as long as out, or the object it is moved into, exists.
void decodeBytes(FuzzInput& in, SVXGenParamRecord& record, FuzzRecords& out, std::uint8_t flags) {
    const std::uint8_t selector = in.byte();
    std::span<const std::uint8_t> value;
    if (selector < rawSelector) {
        const std::string_view text = interestingStrings[selector % interestingStrings.size()];
        value = {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    } else {
        std::size_t length = in.byte();
        // 0xFF is an escape to a 16-bit length, so a 255-byte value needs the long form too. On a
        // little-endian host FF 2C 01 announces 300 bytes.
        if (length == 0xFF) {
            length = in.raw<std::uint16_t>();
        }
        value = in.take(length);
    }
    // Uses the size actually taken, not the one announced: if 300 bytes are announced and 10
    // remain, the length is 10 and matches the block.
    record.length = static_cast<std::uint32_t>(value.size());
    // No address: fine for an empty string; with a length, a host fault the list must refuse.
    if ((value.empty() && (flags & nullEmptyBytes)) ||
        (!value.empty() && (flags & nullWithLength) == nullWithLength)) {
        record.value.bytes = nullptr;
        return;
    }
    // For an empty value this still gives a non-null address, so both forms of an empty string
    // occur, with and without an address.
    auto block = std::make_unique<std::uint8_t[]>(value.size());
    std::copy(value.begin(), value.end(), block.get());
    record.value.bytes = block.get();
    // Moving the owner leaves the heap block where it is, so the address stored above survives
    // this call and later growth of the vector.
    out.strings.push_back(std::move(block));
}

} // namespace

std::span<const std::string_view> knownNames() {
    return names;
}

// The search stops at 255 characters, so a field without a zero gives a 255-character name instead
// of a read past its end.
std::string recordName(const SVXGenParamRecord& record) {
    const char* end = std::find(record.name, record.name + 255, '\0');
    return {record.name, end};
}

FuzzRecords decodeRecords(FuzzInput& in) {
    FuzzRecords out;
    // A count byte of 0x12 gives 18 % 16 = 2 records. The count may exceed what the input holds: a
    // record read from exhausted input is all zero selectors, which makes it "Type", kind 7, value
    // 0.
    const std::size_t count = in.byte() % 16;
    out.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        SVXGenParamRecord record;
        // The kind selector follows the name, but its garbage flag shapes the name field, so
        // the name is decoded into a scratch record and the flags applied afterwards.
        SVXGenParamRecord scratch;
        decodeName(in, scratch, false);
        const std::uint8_t kindSelector = in.byte();
        const bool garbage = kindSelector & garbageInPadding;
        // Fills the whole record, padding included, so it must come before the name is copied in.
        // Whatever the chosen kind does not set, such as the length of a number, keeps this fill.
        std::memset(&record, garbage ? 0xA5 : 0, sizeof record);
        std::memcpy(record.name, scratch.name, sizeof record.name);
        if (kindSelector & garbageAfterName) {
            const std::size_t used = recordName(record).size();
            if (used < 255) {
                // Starts one past the terminator, so the name itself stays the same. A
                // 255-character name is skipped because nothing lies beyond its terminator.
                std::memset(record.name + used + 1, 0xEE, sizeof record.name - used - 1);
            }
        }
        record.type = kinds[kindSelector & 7];
        switch (record.type) {
        case SVX_PARAM_INTEGER:
        case SVX_PARAM_INT32:
            record.value.int32 = pickInteger(in);
            break;
        case SVX_PARAM_INT16:
            // Only the low 16 bits survive, so the listed 65535 becomes -1 and 65536 becomes 0.
            record.value.int16 = static_cast<std::int16_t>(pickInteger(in));
            break;
        case SVX_PARAM_REAL:
            record.value.real = pickReal(in);
            break;
        case SVX_PARAM_BYTES:
            decodeBytes(in, record, out, kindSelector);
            break;
        default:
            // The raw form has no value selector: a four-byte type code, eight bytes of value and
            // four of length follow directly.
            record.type = in.raw<std::int32_t>();
            if (record.type == SVX_PARAM_BYTES) {
                record.type = 0x10B; // a raw value area is no address the plug-in may read
            }
            record.value.real = in.raw<double>();
            record.length = in.raw<std::uint32_t>();
            break;
        }
        out.records.push_back(record);
    }
    return out;
}

// Must be called first and match the number of records written after it, since nothing corrects it
// later. The reader takes it modulo 16, so 15 is the largest usable count.
SeedWriter& SeedWriter::count(std::uint8_t n) {
    out.push_back(n);
    return *this;
}

// A listed name becomes its index, which is below 0xC0 and so reads back as itself. Other names
// take the raw form, whose single length byte limits them to 255 characters.
void SeedWriter::name(std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        out.push_back(static_cast<std::uint8_t>(found - names.begin()));
        return;
    }
    out.push_back(0xC0);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    raw(name);
}

// On a little-endian host integer("Width", 300) writes 04 00 E0 2C 01 00 00: name index, kind
// selector, raw marker, value. The value goes out in host byte order, which is how FuzzInput::raw
// copies it back.
SeedWriter& SeedWriter::integer(std::string_view name, std::int32_t value) {
    this->name(name);
    out.push_back(0); // kind 7
    out.push_back(rawSelector);
    return raw({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
}

SeedWriter& SeedWriter::int32(std::string_view name, std::int32_t value) {
    this->name(name);
    out.push_back(3); // kind 3
    out.push_back(rawSelector);
    return raw({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
}

SeedWriter& SeedWriter::real(std::string_view name, double value) {
    this->name(name);
    out.push_back(1); // kind 9
    out.push_back(rawSelector);
    return raw({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
}

// The kind byte has no flag bits set, so the decoded record always gets a real address, even for
// an empty value. Values must be shorter than 65536 bytes to fit the 16-bit length.
SeedWriter& SeedWriter::bytes(std::string_view name, std::string_view value) {
    this->name(name);
    out.push_back(2); // kind 11
    out.push_back(rawSelector);
    if (value.size() < 0xFF) {
        out.push_back(static_cast<std::uint8_t>(value.size()));
    } else {
        out.push_back(0xFF);
        const auto length = static_cast<std::uint16_t>(value.size());
        raw({reinterpret_cast<const std::uint8_t*>(&length), sizeof length});
    }
    return raw(value);
}

// Appends without any framing, so a seed can also hold hand-made selectors and values that the
// typed writers do not produce.
SeedWriter& SeedWriter::raw(std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    return *this;
}

SeedWriter& SeedWriter::raw(std::string_view text) {
    return raw({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

} // namespace svx::fuzz
