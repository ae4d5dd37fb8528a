// SPDX-License-Identifier: Apache-2.0
// Parameter records laid out as a host sends them, with the byte strings they point to kept alive.
#pragma once

#include "params/GenParamList.h"
#include "params/GenParamRecord.h"
#include "params/GenParamType.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace svx::test {

// One parameter as a host would send it: number for the numeric kinds, text for Bytes (any
// bytes, zeros included). type is the raw record code, so unknown codes can be sent too.
struct HostParam {
    std::string name;
    std::int32_t type;
    double number = 0.0;
    std::string text = {};
};

inline HostParam int16(std::string name, std::int16_t v) {
    return {std::move(name), toCode(GenParamType::Int16), double(v)};
}
inline HostParam int32(std::string name, std::int32_t v) {
    return {std::move(name), toCode(GenParamType::Int32), double(v)};
}
inline HostParam integer(std::string name, std::int32_t v) {
    return {std::move(name), toCode(GenParamType::Integer), double(v)};
}
inline HostParam real(std::string name, double v) {
    return {std::move(name), toCode(GenParamType::Real), v};
}
inline HostParam bytes(std::string name, std::string text) {
    return {std::move(name), toCode(GenParamType::Bytes), 0.0, std::move(text)};
}

class HostRecords {
public:
    HostRecords() = default;
    explicit HostRecords(const std::vector<HostParam>& params) {
        for (const HostParam& param : params) {
            add(param);
        }
    }
    HostRecords(const HostRecords&) = delete; // records point into texts

    GenParamRecord& add(const HostParam& param) {
        GenParamRecord r{};
        std::memcpy(r.name, param.name.data(), std::min(param.name.size(), genParamMaxNameLength));
        r.type = param.type;
        if (param.type == toCode(GenParamType::Bytes)) {
            const std::string& kept = texts.emplace_back(param.text);
            r.value.bytes = reinterpret_cast<const std::uint8_t*>(kept.data());
            r.length = static_cast<std::uint32_t>(kept.size());
        } else if (param.type == toCode(GenParamType::Real)) {
            r.value.real = param.number;
        } else if (param.type == toCode(GenParamType::Int16)) {
            r.value.int16 = static_cast<std::int16_t>(param.number);
        } else {
            r.value.int32 = static_cast<std::int32_t>(param.number);
        }
        return records.emplace_back(r);
    }

    const GenParamRecord* data() const { return records.empty() ? nullptr : records.data(); }
    std::uint32_t count() const { return static_cast<std::uint32_t>(records.size()); }
    GenParamList list() const { return GenParamList(data(), count()); }
    GenParamRecord& operator[](std::size_t i) { return records[i]; }

private:
    std::vector<GenParamRecord> records;
    std::deque<std::string> texts; // a deque keeps every string, and so its bytes, in place
};

} // namespace svx::test
