// SPDX-License-Identifier: Apache-2.0
// The failure of a parameter access, with the reason why.
#pragma once

#include <cstdint>

namespace svx {

// Reported to the host as return code 7, whatever the reason.
class SVXGenParamException {
public:
    static constexpr std::int32_t wrongKind = 1;  // the value is not of the kind asked for
    static constexpr std::int32_t noSuchName = 2; // no parameter of that name in the list

    explicit SVXGenParamException(std::int32_t why) noexcept : reason(why) {}

    std::int32_t reason;
};

} // namespace svx
