// SPDX-License-Identifier: Apache-2.0
// Filling parameter records in the boundary layout.
#include "host/ParamListBuilder.h"

#include "host/HostError.h"

#include <cstring>
#include <limits>
#include <string>

namespace svx::host {

namespace {

// An empty byte string still gets a valid address, so a plug-in never copies from null.
constexpr std::uint8_t noBytes[1] = {0};

} // namespace

// The returned reference points into the records vector and is good only until the next append,
// which may reallocate it; each caller fills in its value at once.
SVXGenParamRecord& ParamListBuilder::append(std::string_view name, std::int32_t type) {
    if (name.size() > SVX_PARAM_NAME_SIZE - 1) {
        throw HostError("parameter name longer than " + std::to_string(SVX_PARAM_NAME_SIZE - 1) +
                        " characters");
    }
    if (name.find('\0') != std::string_view::npos) {
        throw HostError("parameter name holds a zero byte");
    }
    SVXGenParamRecord record;
    // Zeroes the whole record, so the name ends in a zero byte, the length starts at 0, and value
    // bytes that a narrower type leaves unwritten are defined.
    std::memset(&record, 0, sizeof record);
    std::memcpy(record.name, name.data(), name.size());
    record.type = type;
    return records_.emplace_back(record);
}

ParamListBuilder& ParamListBuilder::addReal(std::string_view name, double value) {
    append(name, SVX_PARAM_REAL).value.real = value;
    return *this;
}

// Stores through the same 32-bit member as addInt32; only the type code tells the two apart.
ParamListBuilder& ParamListBuilder::addInteger(std::string_view name, std::int32_t value) {
    append(name, SVX_PARAM_INTEGER).value.int32 = value;
    return *this;
}

ParamListBuilder& ParamListBuilder::addInt32(std::string_view name, std::int32_t value) {
    append(name, SVX_PARAM_INT32).value.int32 = value;
    return *this;
}

ParamListBuilder& ParamListBuilder::addInt16(std::string_view name, std::int16_t value) {
    append(name, SVX_PARAM_INT16).value.int16 = value;
    return *this;
}

ParamListBuilder& ParamListBuilder::addBytes(std::string_view name,
                                             std::span<const std::uint8_t> bytes) {
    // Checked before anything is appended, because the record's length field is 32 bits wide and
    // the cast below would wrap.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw HostError("parameter value longer than 4 GiB");
    }
    SVXGenParamRecord& record = append(name, SVX_PARAM_BYTES);
    // Growing the byte storage leaves the records vector alone, so the reference taken above still
    // holds. The record then points at this copy, and the caller's buffer may go away.
    const std::vector<std::uint8_t>& stored = bytes_.emplace_back(bytes.begin(), bytes.end());
    record.value.bytes = stored.empty() ? noBytes : stored.data();
    record.length = static_cast<std::uint32_t>(stored.size());
    return *this;
}

// The length comes from the view, so no terminator is added and zero bytes inside the text are
// kept.
ParamListBuilder& ParamListBuilder::addText(std::string_view name, std::string_view text) {
    return addBytes(name,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ParamListBuilder& ParamListBuilder::addUntyped(std::string_view name, std::int32_t type) {
    append(name, type);
    return *this;
}

} // namespace svx::host
