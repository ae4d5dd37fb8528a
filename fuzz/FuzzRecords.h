// SPDX-License-Identifier: Apache-2.0
// Parameter records decoded from a fuzzer's bytes, and the writer that makes seeds for them.
//
// Layout of the bytes: a count byte (0-15 records), then per record a name selector, a kind
// selector and a value. Selectors mostly pick from short lists of the names and values that
// matter, and otherwise take raw bytes, so that the fuzzer reaches the dialects quickly and
// still tries every name, type code, value, length and unterminated name.
#pragma once

#include "fuzz/FuzzInput.h"
#include "svx/svx_interface.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace svx::fuzz {

struct FuzzRecords {
    std::vector<SVXGenParamRecord> records;
    // Each byte-string value in a block of exactly its length, so that a read past it is seen.
    std::vector<std::unique_ptr<std::uint8_t[]>> strings;

    const SVXGenParamRecord* data() const { return records.empty() ? nullptr : records.data(); }
    std::uint32_t count() const { return static_cast<std::uint32_t>(records.size()); }
};

FuzzRecords decodeRecords(FuzzInput& in);

// The name a record carries as the plug-in reads it: up to the first zero, at most 255 bytes.
std::string recordName(const SVXGenParamRecord& record);

// The names a name selector below 0xC0 picks from, in selector order.
std::span<const std::string_view> knownNames();

// Writes bytes that decodeRecords reads back as the records given, for seed inputs.
class SeedWriter {
public:
    SeedWriter& count(std::uint8_t n);
    SeedWriter& integer(std::string_view name, std::int32_t value);
    SeedWriter& int32(std::string_view name, std::int32_t value);
    SeedWriter& real(std::string_view name, double value);
    SeedWriter& bytes(std::string_view name, std::string_view value);
    SeedWriter& raw(std::span<const std::uint8_t> bytes);
    SeedWriter& raw(std::string_view text);

    std::vector<std::uint8_t> out;

private:
    void name(std::string_view name);
};

} // namespace svx::fuzz
