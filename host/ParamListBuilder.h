// SPDX-License-Identifier: Apache-2.0
// Builds the contiguous array of parameter records that generate takes.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <svx/svx_interface.h>
#include <vector>

namespace svx::host {

// Each add appends one zero-filled record. Byte strings are copied into storage the builder
// owns, so the records stay valid as long as the builder lives (moves included). Names longer
// than 255 characters, or holding a zero byte, are rejected with HostError. Move-only, since a
// copy's records would point at the original's bytes.
class ParamListBuilder {
public:
    ParamListBuilder() = default;
    ParamListBuilder(ParamListBuilder&&) noexcept = default;
    ParamListBuilder& operator=(ParamListBuilder&&) noexcept = default;
    ParamListBuilder(const ParamListBuilder&) = delete;
    ParamListBuilder& operator=(const ParamListBuilder&) = delete;

    ParamListBuilder& addReal(std::string_view name, double value);
    ParamListBuilder& addInteger(std::string_view name, std::int32_t value);
    ParamListBuilder& addInt32(std::string_view name, std::int32_t value);
    ParamListBuilder& addInt16(std::string_view name, std::int16_t value);
    ParamListBuilder& addBytes(std::string_view name, std::span<const std::uint8_t> bytes);
    ParamListBuilder& addText(std::string_view name, std::string_view text);
    // A record with any type code and an all-zero value, for codes the plug-in cannot read.
    ParamListBuilder& addUntyped(std::string_view name, std::int32_t type);

    const std::vector<SVXGenParamRecord>& records() const noexcept { return records_; }
    std::size_t size() const noexcept { return records_.size(); }

private:
    SVXGenParamRecord& append(std::string_view name, std::int32_t type);

    std::vector<SVXGenParamRecord> records_;
    std::deque<std::vector<std::uint8_t>> bytes_; // a deque never moves its elements
};

} // namespace svx::host
