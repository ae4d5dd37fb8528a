// SPDX-License-Identifier: Apache-2.0
// A parameter name to look for in host records, ready for a quick comparison.
#pragma once

#include "params/GenParamRecord.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace svx {

// A record's name is the bytes of its name field before the first zero, or every byte but the
// field's last when it has none: a record matches when its field starts with the key's bytes
// followed by a zero, or, for a key as long as the field allows, starts with the key's bytes.
class GenParamKey {
public:
    // The key of the empty name.
    constexpr GenParamKey() noexcept = default;
    // name holds no zero byte; one longer than a name field allows matches no record.
    constexpr explicit GenParamKey(std::string_view name) noexcept : name_(name) {}

    std::string_view name() const noexcept { return name_; }

    // Inline: a search of the records runs it for each candidate.
    bool matches(const GenParamRecord& record) const noexcept {
        const std::size_t size = name_.size();
        return size <= genParamMaxNameLength && std::memcmp(record.name, name_.data(), size) == 0 &&
               (size == genParamMaxNameLength || record.name[size] == '\0');
    }

private:
    std::string_view name_;
};

} // namespace svx
